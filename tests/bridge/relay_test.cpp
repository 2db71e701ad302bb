// The server on a real pipe, with the test as the client and as the page.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/bridge/agent_bridge.hpp"
#include "app/platform/window.hpp"
#include "base/handle.hpp"
#include "base/system_error.hpp"
#include "base/wide.hpp"
#include "tests/support/fake_page.hpp"
#include "tests/support/temp_folder.hpp"

namespace quillet::bridge {
namespace {

using namespace std::chrono_literals;

// An hour for each limit means that none runs out during a test; a test about a limit shortens
// just that one.
constexpr RelayLimits kPatient{1h, 1h, 1h, 1h, 1h, 1h};
// The request_id here must not survive: the server puts its own id in its place, and the tests
// read that one from the event.
constexpr std::string_view kRequest = R"({"hook_event_name":"PermissionRequest","request_id":"forged"})";
constexpr std::string_view kStop = R"({"hook_event_name":"Stop","session_id":"s","quillet_takes_next":true})";

// A blocking client for one connection. Its reads have no time limit, so a test that reads to the
// end relies on the server closing the pipe.
class Client {
public:
    explicit Client(std::string_view name) {
        const std::wstring wide_name = widen(name);
        // When every instance of the pipe is busy, this waits up to a minute for one and tries
        // again, because another client may get to the free one first. Any other error ends the
        // loop and is thrown.
        do {
            pipe_ = UniqueHandle(
                CreateFileW(wide_name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        } while (!pipe_ && GetLastError() == ERROR_PIPE_BUSY && WaitNamedPipeW(wide_name.c_str(), 60'000));
        if (!pipe_) throw std::runtime_error(last_error().text);
    }

    void write(std::string_view bytes) {
        DWORD written = 0;
        // The result is ignored on purpose of the tests that send too much: the server may hang up
        // before it has read everything.
        WriteFile(pipe_.get(), bytes.data(), bytes.size(), &written, nullptr);
    }

    /// Up to and including `last`, or else until the server closes.
    std::string read(std::optional<char> last = std::nullopt) {
        std::string text;
        char byte = 0;
        for (DWORD count = 0; ReadFile(pipe_.get(), &byte, 1, &count, nullptr) && count == 1;) {
            text += byte;
            // Reading single bytes leaves whatever follows `last` in the pipe for the next call.
            // An empty `last` equals no byte, so the loop then runs until the server closes.
            if (byte == last) break;
        }
        return text;
    }

    void close() { pipe_.reset(); }

private:
    UniqueHandle pipe_;
};

class Relay : public testing::Test {
protected:
    // The bridge is built here and not with the fixture, so that a test can first change the
    // pipe's name, write files into the home folder or shorten a limit.
    void start(const RelayLimits& limits = kPatient) {
        bridge.emplace(home.folders(), page.settings, page.runtime, page.events, page.log, name, limits);
        bridge->register_commands(page.commands);
        bridge->start({});
    }

    Client send(std::string_view line) {
        // The connection lives as long as the returned client. A test that drops it at once has
        // hung up, which the server may take as an answer in itself.
        Client client(name);
        client.write(std::string(line) + '\n');
        return client;
    }

    std::string request_id(std::size_t nth_event = 1) {
        // Blocks until that many hook events have arrived, so it also makes sure that the server
        // has registered the request.
        return std::string(text_at(page.events.wait_for("hook", nth_event), "request_id"));
    }

    void decide(const std::string& id, std::string_view decision) {
        page.call("approval_decision", {{"requestId", id}, {"decision", decision}});
    }

    void leave_note(std::string_view text) {
        page.call("next_add",
                  {{"session", "s"}, {"agent", ""}, {"project", ""}, {"cwd", ""}, {"text", text}, {"from", ""}});
    }

    // The test's name in the pipe's name keeps tests that run at the same time apart.
    std::string name = relay_pipe_name() + testing::UnitTest::GetInstance()->current_test_info()->name();
    test::TempFolder home;
    test::FakePage page;
    std::optional<AgentBridge> bridge;
};

TEST_F(Relay, PassesOnTheFirstLineHoweverItArrives) {
    start();
    Client in_pieces(name);
    // The line is sent in two parts and ends in CR LF. What follows it on the same connection is
    // ignored.
    in_pieces.write(R"({"hook_event_name":"Status)");
    in_pieces.write("Line\"}\r\n{\"second\":1}\n");
    EXPECT_EQ(in_pieces.read(), "");
    const Json large{{"text", std::string(1'048'000, 'x')}};
    EXPECT_EQ(send(write_json(large)).read(), "");
    // This client closes without a line break, and its text still counts as a line.
    Client(name).write(R"({"hook_event_name":"Unended"})");

    page.events.wait_for("hook", 3);
    // Comparing inside EXPECT_TRUE avoids printing a megabyte on failure. Three events arrive but
    // only two are logged, as the status line is passed on silently.
    EXPECT_TRUE((page.events.payloads("hook") ==
                 std::vector<Json>{Json{{"hook_event_name", "StatusLine"}}, large, {{"hook_event_name", "Unended"}}}));
    EXPECT_THAT(page.log.lines(), testing::ElementsAre("hook ", "hook Unended"));
    EXPECT_EQ(page.events.wait_for("pipe-error"), nullptr);
}

TEST_F(Relay, OutlivesBadStalledAndVanishingClients) {
    start();
    std::vector<Client> stalled;
    for (int count = 0; count < 300; ++count) {
        // The clients in the vector stay connected with half a message, while as many others
        // connect and leave without a word. The server has to keep accepting through both.
        stalled.emplace_back(name).write("{");
        Client(name).close();
    }
    const std::string too_long = write_json(Json{{"text", std::string(1'100'000, 'x')}});
    const std::string too_deep = R"({"a":)" + std::string(100'000, '[');
    // In turn: an empty line, JSON that is no object, no JSON, invalid UTF-8, too many bytes and
    // too deep nesting. Each is closed without a reply and without an event.
    for (const std::string& bad : std::vector<std::string>{"", "[1]", "hello", "{\"a\":\"\xFF\"}", too_long, too_deep})
        EXPECT_EQ(send(bad).read(), "");

    // An empty object is enough to be passed on, which shows that the server still works and that
    // this is the only event.
    EXPECT_EQ(send("{}").read(), "");
    EXPECT_EQ(page.events.payloads("hook").size(), 1U);
    EXPECT_THAT(page.log.lines(), testing::ElementsAre("hook "));
    EXPECT_EQ(bridge->relay_error(), std::nullopt);
}

TEST_F(Relay, DropsAClientThatStalls) {
    RelayLimits limits = kPatient;
    limits.stalled_client = 1ms;
    start(limits);
    // The client sends nothing, so this read returns only because the server gives up on it.
    EXPECT_EQ(Client(name).read(), "");
}

TEST_F(Relay, ReportsAPipeThatCannotBeOpened) {
    // The name is changed before start, so the pipe is already impossible when the server first
    // tries to open it.
    name = R"(\\.\no-such-device\quillet)";
    start();
    const std::string error = page.log.wait_for("cannot open the relay pipe: ");
    // The same text reaches the log, the bridge's state and the page.
    EXPECT_EQ(bridge->relay_error(), error);
    EXPECT_THAT(page.events.payloads("pipe-error"), testing::ElementsAre(Json(error)));
}

TEST_F(Relay, RequestsWaitSideBySideAndEachGetsItsOwnAnswer) {
    start();
    Client first = send(kRequest);
    const std::string first_id = request_id(1);
    Client second = send(kRequest);
    const std::string second_id = request_id(2);
    EXPECT_EQ(first_id, fmt::format("{}-1", GetCurrentProcessId()));

    // A client cannot decide its own request: this line has no effect, and the first request is
    // still waiting further down.
    first.write("allow\n");
    page.call("approval_ack", {{"requestId", first_id}});
    // Holding for the phone sends the client "pending" at once, so that it knows to keep waiting.
    // Reading up to the line break leaves the connection open for the decision.
    bridge->pending().hold_for_phone(first_id);
    EXPECT_EQ(first.read('\n'), "pending\n");
    // The later request is answered first, which must neither release the earlier one nor reach
    // its client.
    decide(second_id, "always");
    EXPECT_EQ(second.read(), "always\n");
    EXPECT_TRUE(bridge->pending().is_waiting(first_id));
    decide(first_id, "deny");
    EXPECT_EQ(first.read(), "deny\n");
    EXPECT_THAT(page.events.payloads("approval-expired"), testing::IsEmpty());
}

TEST_F(Relay, AReplyCanBeReadAfterTheServerHasClosed) {
    start();
    Client late = send(kRequest);
    decide(request_id(), "allow");
    page.log.wait_for("answered allow");
    // The server is gone before the client reads. Disconnecting a named pipe discards what is
    // unread, so the server has to let the reply remain in the pipe.
    bridge.reset();
    EXPECT_EQ(late.read(), "allow\n");
}

TEST_F(Relay, ARequestExpiresWhenItsClientGoes) {
    start();
    Client client = send(kRequest);
    const std::string id = request_id();
    page.call("approval_ack", {{"requestId", id}});
    // The server must notice this while it waits for a decision that could take an hour.
    client.close();

    EXPECT_EQ(page.events.wait_for("approval-expired"), id);
    EXPECT_FALSE(bridge->pending().is_waiting(id));
}

TEST_F(Relay, ARequestExpiresWithoutALineWhenNobodyDecides) {
    RelayLimits limits = kPatient;
    // Only the wait after the acknowledgement is short, so it is this one that runs out.
    limits.decision = 1ms;
    start(limits);
    Client client = send(kRequest);
    page.call("approval_ack", {{"requestId", request_id()}});

    // The client gets a closed pipe and no line, which leaves the decision to its own terminal.
    EXPECT_EQ(client.read(), "");
    EXPECT_EQ(page.events.wait_for("approval-expired"), request_id());
}

TEST_F(Relay, AntigravityIsPutToTheIslandOnlyWhenSwitchedOnAndNoRuleSettles) {
    // The timeout of 130 is long enough for the hook to count as ready. The project's one rule
    // allows ls in C:/App.
    home.write(".gemini/config/hooks.json",
               R"({"quillet":{"PreToolUse":[{"hooks":[{"command":"quillet-hook","timeout":130}]}]}})");
    home.write(".gemini/config/projects/app.json",
               R"x({"projectResources":{"resources":[{"folderUri":"file:///C:/App"}]},
                    "permissionGrants":{"allow":["command(ls)"]}})x");
    const auto check = [&](std::string_view command) {
        return send(write_json(Json{{"hook_event_name", "PreToolUse"},
                                    {"quillet_kind", "agy_pre_tool"},
                                    {"quillet_agent", "antigravity"},
                                    {"tool_name", "run_command"},
                                    {"cwd", "C:/App"},
                                    {"tool_input", {{"command", command}}}}));
    };
    start();
    // While the switch is off, the answer is "ask" without any request to the island.
    EXPECT_EQ(check("make").read(), "ask\n");
    page.call("agy_approvals_set_enabled", {{"enabled", true}});
    // An allowed command is answered with "ask" as well, not "allow": the bridge leaves it to the
    // agent's own rules.
    EXPECT_EQ(check("ls -l").read(), "ask\n");

    Client client = check(" make ");
    // Each of the three checks passes on its own message, which makes events 1 to 3. The request
    // to the island follows as the fourth, with the command trimmed.
    Json asked = page.events.wait_for("hook", 4);
    EXPECT_EQ(page.events.wait_for("hook", 3)["hook_event_name"], "PreToolUse");
    EXPECT_EQ(asked["hook_event_name"], "PermissionRequest");
    EXPECT_EQ(asked["tool_input"]["command"], "make");
    page.call("approval_ack", {{"requestId", request_id(4)}});
    decide(request_id(4), "allow");
    EXPECT_EQ(client.read(), "pending\nallow\n");
}

TEST_F(Relay, ANoteLeavesTheQueueOnlyWhenItIsTaken) {
    start();
    leave_note("go\non");
    const std::string offer = "{\"next\":\"go\\non\"}\n";
    // The client goes away right after reading the offer, so nothing is confirmed and the note
    // stays. The event for the page therefore has no quillet_next.
    EXPECT_EQ(send(kStop).read('\n'), offer);
    EXPECT_FALSE(page.events.wait_for("hook", 1).contains("quillet_next"));
    // Only the exact word counts. After "Taken" the note is offered once more, and "taken" finally
    // removes it.
    for (const std::string_view confirmation : {"Taken\n", "taken\n"}) {
        Client client = send(kStop);
        EXPECT_EQ(client.read('\n'), offer);
        client.write(confirmation);
        EXPECT_EQ(client.read(), "");
    }

    // The third event belongs to the confirmed hand-over. It tells the page which note went out,
    // and the client's quillet_takes_next is gone from it.
    EXPECT_EQ(write_json(page.events.wait_for("hook", 3)),
              R"({"hook_event_name":"Stop","session_id":"s","quillet_next":"go\non"})");
    EXPECT_EQ(send(kStop).read(), "");
}

TEST_F(Relay, ANoteStaysWhenItsConfirmationNeverComes) {
    RelayLimits limits = kPatient;
    limits.hand_over = 1ms;
    start(limits);
    leave_note("a");
    // The client stays connected but confirms nothing. The server closes after the short limit,
    // and the next stop gets the same note.
    EXPECT_EQ(send(kStop).read(), "{\"next\":\"a\"}\n");
    EXPECT_EQ(send(kStop).read(), "{\"next\":\"a\"}\n");
}

TEST_F(Relay, RemembersASessionsWindowUntilItEnds) {
    start();
    // Asking for the window's title needs its thread to pump messages.
    std::promise<DWORD> shown;
    std::jthread window_thread([&] {
        const auto window = Window::create({.class_name = "Terminal", .title = "Terminal", .style = WS_VISIBLE},
                                           [](const WindowMessage&) { return std::nullopt; });
        shown.set_value(GetCurrentThreadId());
        for (MSG message; GetMessageW(&message, nullptr, 0, 0) > 0;)
            DispatchMessageW(&message);
    });
    // Waiting for the thread's id makes sure that the window exists before the first event is
    // sent. A thread with a window also has the message queue that the later WM_QUIT needs.
    const DWORD thread = shown.get_future().get();
    const ProcessId own = GetCurrentProcessId();
    const std::string event = fmt::format(R"({{"session_id":"s","quillet_parents":[{}]}})", own);
    // The read returns once the server has closed the connection, after it has looked for a window
    // among the listed processes.
    send(event).read();
    // WM_QUIT ends the message loop, and the window is then destroyed on the thread that created
    // it, as Windows requires.
    PostThreadMessageW(thread, WM_QUIT, 0, 0);
    window_thread.join();

    // The same event now finds no window, and the process remembered before must stay. Only the
    // end of the session forgets it.
    send(event).read();
    EXPECT_EQ(bridge->sessions().window_process("s"), own);
    send(R"({"hook_event_name":"SessionEnd","session_id":"s"})").read();
    EXPECT_EQ(bridge->sessions().window_process("s"), std::nullopt);
}

}  // namespace
}  // namespace quillet::bridge
