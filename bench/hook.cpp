// What one event costs an agent: quillet-hook.exe from its start to its end, beside a program that does nothing.
#include <thread>

#include "base/fatal.hpp"
#include "base/handle_io.hpp"
#include "base/json.hpp"
#include "base/pipe_peer.hpp"
#include "base/this_process.hpp"
#include "base/wide.hpp"
#include "bench/lib/report.hpp"
#include "hook/streams.hpp"

namespace quillet::bench {
namespace {

/// Stripped, as it is shipped.
constexpr std::string_view kHelper = "quillet-hook-stripped.exe";
constexpr int kRuns = 200;
constexpr double kRatioGoal = 1.25;
constexpr double kSizeGoalMb = 1.5;
constexpr DWORD kPipeBufferBytes = 65'536;

std::wstring built(std::string_view name) {
    return widen((*or_fatal(executable_path(), "own path").parent() / name).text());
}

std::string event_of_1_kb() {
    return write_json(Json{{"hook_event_name", "PreToolUse"},
                           {"session_id", "0b5c1a9e-7d0f-4c3b-9a55-2f6e8d41c7aa"},
                           {"cwd", R"(C:\Users\dev\project)"},
                           {"tool_name", "Bash"},
                           {"tool_input", {{"command", std::string(850, 'x')}}}});
}

/// Without a console: making one would cost both programs far more than they differ by.
void run(const std::wstring& program, std::string_view input) {
    SECURITY_ATTRIBUTES inherited{.nLength = sizeof inherited, .bInheritHandle = TRUE};
    UniqueHandle their_input;
    UniqueHandle our_end;
    ensure(CreatePipe(their_input.put(), our_end.put(), &inherited, kPipeBufferBytes), "no pipe");
    std::ignore = write_all(our_end.get(), input);
    our_end.reset();

    STARTUPINFOW startup{.cb = sizeof startup, .dwFlags = STARTF_USESTDHANDLES, .hStdInput = their_input.get()};
    PROCESS_INFORMATION started;
    ensure(CreateProcessW(program.c_str(), nullptr, nullptr, nullptr, TRUE, DETACHED_PROCESS, nullptr, nullptr,
                          &startup, &started),
           "cannot start the program");
    const UniqueHandle process(started.hProcess);
    const UniqueHandle thread(started.hThread);
    WaitForSingleObject(process.get(), INFINITE);
}

/// As Quillet does: checks the client, reads its line and closes.
void serve_one(UniqueHandle pipe) {
    ConnectNamedPipe(pipe.get(), nullptr);
    ensure(pipe_client_is_same_user(pipe.get()) && read_some(pipe.get()).ends_with('\n'), "the event was lost");
}

double median(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

/// The two take turns, so that a change in the machine's load meets both.
void report_time() {
    const std::wstring pipe_name = widen(R"(\\.\pipe\quillet-)" + or_fatal(current_user_sid(), "own account"));
    const std::wstring helper = built(kHelper);
    const std::wstring empty = built("empty_program.exe");
    const std::string event = event_of_1_kb();
    std::vector<double> helper_ms;
    std::vector<double> empty_ms;
    for (int round = 0; round < kRuns; ++round) {
        const std::jthread server(
            serve_one, UniqueHandle(CreateNamedPipeW(pipe_name.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE, 1,
                                                     kPipeBufferBytes, kPipeBufferBytes, 0, nullptr)));
        empty_ms.push_back(median_ms(1, [&] { run(empty, event); }));
        helper_ms.push_back(median_ms(1, [&] { run(helper, event); }));
    }
    const double ratio = median(helper_ms) / median(empty_ms);
    report({.what = "Deliver a 1 kB event",
            .figure = fmt::format("{:.1f} ms, {:.2f} times", median(helper_ms), ratio),
            .baseline = fmt::format("{:.1f} ms (empty program)", median(empty_ms)),
            .goal = fmt::format("at most {} times", kRatioGoal),
            .met = ratio <= kRatioGoal});
}

double size_mb(std::string_view program) {
    WIN32_FILE_ATTRIBUTE_DATA file;
    ensure(GetFileAttributesExW(built(program).c_str(), GetFileExInfoStandard, &file), "the program is missing");
    return file.nFileSizeLow / 1e6;
}

void report_size() {
    const double size = size_mb(kHelper);
    report({.what = "Size on disk",
            .figure = fmt::format("{:.2f} MB", size),
            .baseline = fmt::format("{:.2f} MB (empty program)", size_mb("empty_program.exe")),
            .goal = fmt::format("under {} MB", kSizeGoalMb),
            .met = size < kSizeGoalMb});
}

}  // namespace
}  // namespace quillet::bench

int main() {
    quillet::bench::report_time();
    quillet::bench::report_size();
}
