// relay_load EVENTS_PER_SECOND REQUESTS
//
// Plays 20 busy agent sessions on the relay pipe, without the cost of starting a helper for each event. Meanwhile it
// makes Antigravity checks, whose "pending" line is written when the page's acknowledgement arrives, and prints the
// milliseconds that each took to be answered, one a line.

#include <thread>

#include <fmt/format.h>

#include "base/fatal.hpp"
#include "base/handle.hpp"
#include "base/text.hpp"
#include "base/this_process.hpp"
#include "base/wide.hpp"

namespace quillet {
namespace {

using namespace std::chrono_literals;
using std::chrono::steady_clock;

constexpr int kSessions = 20;
/// Long enough for the island to have grown back into the panel.
constexpr auto kPauseBetweenRequests = 400ms;

/// Writes the line, and waits for the first reply or the close.
void exchange(const std::wstring& name, std::string line) {
    UniqueHandle pipe;
    while (!pipe) {
        ensure(WaitNamedPipeW(name.c_str(), NMPWAIT_WAIT_FOREVER), "the program is not running");
        pipe = UniqueHandle(CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, {}));
    }
    line += '\n';
    DWORD count = 0;
    WriteFile(pipe.get(), line.data(), line.size(), &count, nullptr);
    ReadFile(pipe.get(), line.data(), line.size(), &count, nullptr);
}

void play_session(std::stop_token stop, const std::wstring& name, int session, steady_clock::duration interval) {
    steady_clock::time_point due = steady_clock::now() + interval * session / kSessions;
    for (int event = 0; !stop.stop_requested(); ++event, due += interval) {
        std::this_thread::sleep_until(due);
        exchange(name, fmt::format(R"({{"hook_event_name":"{}ToolUse","session_id":"s{}","quillet_parents":[{}],)"
                                   R"("cwd":"C:\\p{}","tool_name":"Read","tool_input":{{"file_path":"{}.txt"}}}})",
                                   event % 2 ? "Post" : "Pre", session, GetCurrentProcessId(), session, event / 2));
    }
}

void run(int events_per_second, int requests) {
    const std::wstring name = widen(R"(\\.\pipe\quillet-)" + or_fatal(current_user_sid(), "user"));
    std::vector<std::jthread> sessions;
    for (int session = 0; session < kSessions; ++session)
        sessions.emplace_back(play_session, name, session, 1000ms * kSessions / events_per_second);

    const std::string line = fmt::format(
        R"({{"hook_event_name":"PreToolUse","quillet_kind":"agy_pre_tool","quillet_agent":"antigravity",)"
        R"("session_id":"asking","quillet_parents":[{}],"tool_name":"run_command","tool_input":{{"command":"make"}}}})",
        GetCurrentProcessId());
    for (int request = 0; request < requests; ++request) {
        std::this_thread::sleep_for(kPauseBetweenRequests);
        const steady_clock::time_point start = steady_clock::now();
        exchange(name, line);
        fmt::print("{}\n", std::chrono::duration<double, std::milli>(steady_clock::now() - start).count());
    }
}

}  // namespace
}  // namespace quillet

int main(int, char** arguments) {
    using quillet::parse_integer;
    quillet::run(parse_integer<int>(arguments[1]).value(), parse_integer<int>(arguments[2]).value());
}
