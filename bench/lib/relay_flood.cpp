// relay_flood
//
// For each number on its standard input, plays that many events on the relay pipe as fast as the program takes them,
// and then prints how many handles the program holds.

#include <winternl.h>

#include <algorithm>
#include <cstdio>
#include <span>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "bench/lib/relay_client.hpp"

namespace quillet {
namespace {

constexpr int kAgents = 4;
constexpr int kEventsOfASession = 125;
constexpr std::size_t kHandleListBytes = 1 << 20;

/// The events of a session that its agent gives up on in the middle of a question, or that it brings to an end.
std::string_view event_name(int session, int step) {
    if (step == 0) return "SessionStart";
    if (step == kEventsOfASession - 2) return session % kAgents == 0 ? "PermissionRequest" : "Stop";
    if (step == kEventsOfASession - 1) return "SessionEnd";
    if (step % 21 == 1) return "UserPromptSubmit";
    return step % 2 ? "PostToolUse" : "PreToolUse";
}

void play(const std::wstring& name, int agent, int from, int to) {
    for (int event = from; event < to; ++event) {
        const int session = event / kEventsOfASession * kAgents + agent;
        const std::string_view kind = event_name(session, event % kEventsOfASession);
        std::string line =
            fmt::format(R"({{"hook_event_name":"{}","session_id":"s{}","quillet_parents":[{}],"cwd":"C:\\p{}",)"
                        R"("prompt":"Go on","tool_name":"Read","tool_input":{{"file_path":"{}.txt"}}}})",
                        kind, session, GetCurrentProcessId(), session, event / 2);
        if (kind == "PermissionRequest") {
            send_line(name, std::move(line));
        } else {
            exchange_line(name, std::move(line));
        }
    }
}

/// Wine leaves the registry key of a Windows Runtime class open each time that the class is asked for.
bool is_leaked_by_wine(HANDLE process, const SYSTEM_HANDLE_ENTRY& entry) {
    HANDLE copy = nullptr;
    if (!DuplicateHandle(process, ULongToHandle(entry.HandleValue), GetCurrentProcess(), &copy, 0, FALSE, 0))
        return false;
    const UniqueHandle owner(copy);
    struct {
        UNICODE_STRING text;
        wchar_t room[MAX_PATH];
    } name{};
    NtQueryObject(copy, ObjectNameInformation, &name, sizeof name, nullptr);
    return std::wstring_view(name.text.Buffer, name.text.Length / sizeof(wchar_t)).contains(L"ActivatableClassId");
}

/// Counted in the list of all handles, since Wine answers GetProcessHandleCount with zero.
std::ptrdiff_t handles_of(ULONG process_id) {
    const UniqueHandle process(OpenProcess(PROCESS_DUP_HANDLE, FALSE, process_id));
    std::vector<std::byte> bytes(kHandleListBytes);
    const NTSTATUS status = NtQuerySystemInformation(SystemHandleInformation, bytes.data(), bytes.size(), nullptr);
    ensure(NT_SUCCESS(status), "no list of handles");
    const auto& list = *reinterpret_cast<const SYSTEM_HANDLE_INFORMATION*>(bytes.data());
    return std::ranges::count_if(std::span(list.Handle, list.Count), [&](const SYSTEM_HANDLE_ENTRY& entry) {
        return entry.OwnerPid == process_id && !is_leaked_by_wine(process.get(), entry);
    });
}

void run() {
    const std::wstring name = relay_pipe_name();
    ULONG program = 0;
    ensure(GetNamedPipeServerProcessId(send_line(name, "").get(), &program), "the pipe has no server");
    for (int played = 0, events = 0; std::scanf("%d", &events) == 1; played += events / kAgents) {
        std::vector<std::jthread> agents;
        for (int agent = 0; agent < kAgents; ++agent)
            agents.emplace_back(play, name, agent, played, played + events / kAgents);
        agents.clear();
        fmt::print("{}\n", handles_of(program));
        std::fflush(stdout);
    }
}

}  // namespace
}  // namespace quillet

int main() {
    quillet::run();
}
