// relay_load EVENTS_PER_SECOND REQUESTS
//
// Plays 20 busy agent sessions on the relay pipe, without the cost of starting a helper for each event. Meanwhile it
// makes Antigravity checks, whose "pending" line is written when the page's acknowledgement arrives, and prints the
// milliseconds that each took to be answered, one a line.

#include <thread>

#include <fmt/format.h>

#include "base/text.hpp"
#include "bench/lib/relay_client.hpp"

namespace quillet {
namespace {

using namespace std::chrono_literals;
using std::chrono::steady_clock;

constexpr int kSessions = 20;
/// Long enough for the island to have grown back into the panel.
constexpr auto kPauseBetweenRequests = 400ms;

void play_session(std::stop_token stop, const std::wstring& name, int session, steady_clock::duration interval) {
    steady_clock::time_point due = steady_clock::now() + interval * session / kSessions;
    for (int event = 0; !stop.stop_requested(); ++event, due += interval) {
        std::this_thread::sleep_until(due);
        exchange_line(name,
                      fmt::format(R"({{"hook_event_name":"{}ToolUse","session_id":"s{}","quillet_parents":[{}],)"
                                  R"("cwd":"C:\\p{}","tool_name":"Read","tool_input":{{"file_path":"{}.txt"}}}})",
                                  event % 2 ? "Post" : "Pre", session, GetCurrentProcessId(), session, event / 2));
    }
}

void run(int events_per_second, int requests) {
    const std::wstring name = relay_pipe_name();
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
        exchange_line(name, line);
        fmt::print("{}\n", std::chrono::duration<double, std::milli>(steady_clock::now() - start).count());
    }
}

}  // namespace
}  // namespace quillet

int main(int, char** arguments) {
    using quillet::parse_integer;
    quillet::run(parse_integer<int>(arguments[1]).value(), parse_integer<int>(arguments[2]).value());
}
