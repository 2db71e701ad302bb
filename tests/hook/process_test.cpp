// The real quillet-hook.exe, with the test at the other end of its pipe. The recorder plays the agent and bash.
#include "app/platform/process.hpp"

#include <windows.h>

#include <sddl.h>

#include <future>

#include "app/platform/files.hpp"
#include "base/command_line.hpp"
#include "base/handle_io.hpp"
#include "base/text.hpp"
#include "base/this_process.hpp"
#include "base/wide.hpp"
#include "hook/pipe_client.hpp"
#include "hook/shell_command.hpp"
#include "hook/streams.hpp"
#include "tests/support/temp_folder.hpp"

namespace quillet::hook {
namespace {

using namespace std::chrono_literals;
using test::TempFolder;

// Bounds a wait that should end much sooner, so a slow machine does not fail a test while a hung
// child still ends in a failure.
constexpr auto kPatience = 2min;
// What Copilot is told when there is no decision. The line break belongs to it, since the tests
// compare the whole output.
constexpr std::string_view kAsk = "{\"permissionDecision\":\"ask\"}\n";

// Looks beside the running test program, so quillet-hook.exe and recorder.exe must be built into
// the same folder as the tests.
Path built(std::string_view name) {
    return executable_path().value().parent().value() / name;
}

/// One instance of Quillet's pipe. Every call blocks.
class ScriptedServer {
public:
    /// Waits for a client and returns its line.
    std::string accept() {
        // The result is ignored because a client may have opened the pipe between its creation and
        // this call. Windows then reports failure with ERROR_PIPE_CONNECTED, although the two are
        // connected.
        ConnectNamedPipe(pipe_.get(), nullptr);
        std::string line;
        // A byte pipe keeps no message boundaries, so one line may come in several chunks. An
        // empty chunk ends the loop too, and the caller then gets the part that arrived.
        while (!line.ends_with('\n')) {
            const std::string chunk = read_some(pipe_.get());
            if (chunk.empty()) break;
            line += chunk;
        }
        return line;
    }

    // Only for a client that must still be reading: a failed write fails the test, and bytes
    // beyond the pipe's buffer block until the client takes them.
    void say(std::string_view bytes) { EXPECT_TRUE(write_all(pipe_.get(), bytes)); }
    /// For a client that may have given up.
    void offer(std::string_view bytes) { std::ignore = write_all(pipe_.get(), bytes); }
    /// What the client writes until it closes.
    std::string rest() { return read_to_end(pipe_.get()); }
    // Closing the handle ends the client's reading after the bytes already sent.
    // DisconnectNamedPipe would throw away those that it had not read yet.
    void close() { pipe_.reset(); }

private:
    // The pipe exists from construction on, so a server must be made before the helper that is to
    // find it, and a client can open it even before accept() runs. Unlimited instances let two
    // servers share the name. Messages of 200'000 bytes are meant to exceed the 65'536 of each
    // buffer.
    UniqueHandle pipe_{CreateNamedPipeW(widen(R"(\\.\pipe\quillet-)" + current_user_sid().value()).c_str(),
                                        PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE, PIPE_UNLIMITED_INSTANCES, 65'536, 65'536, 0,
                                        nullptr)};
};

// Starts a child and hands it its whole input before returning. An empty program stands for the
// built quillet-hook.exe; tests that need a copy or the recorder name their own.
PipedChild start(ChildSpec spec, std::string_view input) {
    if (spec.program.empty()) spec.program = built("quillet-hook.exe").text();
    PipedChild child = PipedChild::start(spec).value();
    EXPECT_TRUE(child.write(input));
    // A child that reads its input to the end would wait forever if this end stayed open.
    child.close_input();
    return child;
}

// Reads to the end first and waits for the exit afterwards. The other way round, a child with more
// output than the pipe holds would block in its write and never exit.
std::string output_of(PipedChild& child, std::uint32_t exit_code = 0) {
    std::string output;
    std::array<char, 4'096> buffer;
    // A count of zero means the end, which comes only when every process that holds the output's
    // writing end has closed it.
    while (const std::size_t count = child.read(buffer).value())
        output.append(buffer.data(), count);
    EXPECT_EQ(child.wait(kPatience), exit_code);
    return output;
}

/// A recorder that plays these steps.
Path fake_bash(const TempFolder& folder, std::string_view steps) {
    // The recorder finds its steps beside itself under its own file name, so each test gets a copy
    // in its own folder and scripts cannot mix.
    folder.write("bash.exe.steps", steps);
    return folder.write("bash.exe", read_file(built("recorder.exe")).value());
}

// No ScriptedServer exists here. The event comes from the command line, so Copilot still gets its
// "ask" for an input that cannot be read, and the exit code stays 0.
TEST(HookProcess, WithoutQuilletOrAUsableEventTheAgentGetsNoAnswer) {
    // Nested 200'000 levels deep and never closed, which would exhaust the stack of a parser that
    // recurses without a limit.
    const std::string deep(200'000, '[');
    // c_str() gives all items the type const char*, without which the list's type could not be
    // deduced. The inputs therefore end at their first zero byte.
    for (const std::string_view input : {"{}", "", "hello", "{\"a\":\"\xFF\"}", deep.c_str()}) {
        PipedChild copilot = start({.args = {"--agent", "copilot", "permissionRequest"}}, input);
        EXPECT_EQ(output_of(copilot), kAsk) << input.substr(0, 20);
    }
    PipedChild claude = start({.args = {"PermissionRequest"}}, "{}");
    EXPECT_EQ(output_of(claude), "");
}

TEST(HookProcess, CarriesARequestThereAndTheDecisionBack) {
    const TempFolder folder;
    // Writing a file creates the folder, whose name has letters outside ASCII and a character that
    // takes two UTF-16 units.
    folder.write(R"(çalışma 😀\file)", "");
    const Path project = canonical(folder / "çalışma 😀").value();
    ScriptedServer server;
    // The payload itself names no event, folder or session: these must come from the argument, the
    // working directory and the environment. Its line break is mere JSON whitespace.
    PipedChild helper =
        start({.args = {"PermissionRequest"}, .env = {{"WT_SESSION", "ş"}}, .folder = project.text()},
              "{\r\n"
              R"("permission_suggestions":[{"type":"addRules","behavior":"allow","rules":[{"toolName":"ğ"}]}]})");

    const std::string line = server.accept();
    // Compared as text because the list of parents must come first in the line. Its first number
    // is the process that started the helper, which is this test.
    EXPECT_THAT(line, testing::StartsWith(fmt::format("{{\"quillet_parents\":[{}", GetCurrentProcessId())));
    const SortedJson message = read_sorted_json(line).value();
    EXPECT_EQ(text_at(message, "cwd"), project.text());
    EXPECT_EQ(text_at(message, "wt_session"), "ş");

    // "pending" is no decision, so the helper has to go on reading until the next line.
    server.say("pending\n");
    server.say("always\n");
    server.close();
    // The server said only "always"; the rule in the reply is the one that the helper kept from
    // its own input. Its keys come out sorted.
    EXPECT_EQ(output_of(helper),
              R"({"hookSpecificOutput":{"decision":{"behavior":"allow","updatedPermissions":[{"behavior":"allow",)"
              R"("rules":[{"toolName":"ğ"}],"type":"addRules"}]},"hookEventName":"PermissionRequest"}})"
              "\n");
}

TEST(HookProcess, PrintsEachAgentsOwnReplyToTheByte) {
    // Here hookEventName precedes decision, while replies that carry parts of the input have
    // sorted keys. The comparison is by bytes, so both orders matter.
    const std::string claude_allow =
        R"({"hookSpecificOutput":{"hookEventName":"PermissionRequest","decision":{"behavior":"allow"}}})"
        "\n";
    const std::string_view permission = R"({"hook_event_name":"PermissionRequest"})";
    const std::string_view question =
        R"({"hook_event_name":"PermissionRequest","tool_name":"AskUserQuestion","tool_input":{"z":"é\u00e9",)"
        R"("questions":[{"question":"Which ş?","multiSelect":true,"options":[{"label":"A"},{"label":"B 😀"}]}]}})";
    const std::string_view agy_check = R"({"tool_name":"run_command","tool_input":{"command":"make"}})";
    struct Case {
        std::vector<std::string> args;
        std::string_view input;
        /// What Quillet writes; nothing when it does not run.
        std::optional<std::string_view> quillet;
        // The whole standard output, line break included; empty when the agent must be told
        // nothing.
        std::string printed;
    };
    // Blanks around an answer are dropped, but its case counts: "  allow \r\n" allows and "Allow"
    // decides nothing. With no suggestion in the input, "always" replies just like "allow". A
    // multiple choice keeps the order of the answer, ["B 😀","A"], and a bare "A" is refused for
    // it.
    const Case cases[] = {
        {{"PermissionRequest"}, permission, "  allow \r\n", claude_allow},
        {{"--agent", "claude-desktop"}, permission, "pending\nalways\n", claude_allow},
        {{"PermissionRequest"},
         permission,
         "deny\n",
         R"({"hookSpecificOutput":{"hookEventName":"PermissionRequest",)"
         R"("decision":{"behavior":"deny","message":"Denied from Quillet"}}})"
         "\n"},
        {{"PermissionRequest"}, permission, "Allow\n", ""},
        {{"PermissionRequest"}, permission, "\n", ""},
        {{"PermissionRequest"},
         question,
         R"({"answers":{"Which ş?":["B 😀","A"]}})"
         "\n",
         R"({"hookSpecificOutput":{"decision":{"behavior":"allow","updatedInput":{"answers":{"Which ş?":["B 😀","A"]},)"
         R"("questions":[{"multiSelect":true,"options":[{"label":"A"},{"label":"B 😀"}],"question":"Which ş?"}],)"
         R"("z":"éé"}},"hookEventName":"PermissionRequest"}})"
         "\n"},
        {{"PermissionRequest"}, question, R"({"answers":{"Which ş?":"A"}})", ""},
        {{"--agent", "codex", "PermissionRequest"}, permission, "always", claude_allow},
        {{"--agent", "opencode"}, question, R"({"answers":{"Which ş?":["A"]}})", ""},
        {{"--agent", "copilot"},
         permission,
         "always\n",
         R"({"behavior":"allow","permissionDecision":"allow"})"
         "\n"},
        {{"--agent", "copilot"},
         permission,
         "deny\n",
         R"({"behavior":"deny","message":"Denied from Quillet","permissionDecision":"deny"})"
         "\n"},
        {{"--agent", "copilot"}, permission, "Allow\n", std::string(kAsk)},
        {{"--agent", "copilot", "PreToolUse"}, "{}", "", "{}\n"},
        {{"--agent", "muse", "PermissionRequest"}, "{}", "allow\n", "{\"permissionDecision\":\"allow\"}\n"},
        {{"--agent", "muse", "PermissionRequest"}, "{}", "ask\n", ""},
        {{"--agent", "muse", "Stop"}, "{}", "", "{}\n"},
        {{"--agent", "antigravity", "PreToolUse"}, agy_check, "pending\nallow\n", "{\"decision\":\"allow\"}\n"},
        {{"--agent", "ANTIGRAVITY", "PreToolUse"},
         agy_check,
         "deny\n",
         "{\"decision\":\"deny\",\"reason\":\"Denied from Quillet\"}\n"},
        {{"--agent", "antigravity", "PreToolUse"}, agy_check, "ask\n", "{\"decision\":\"ask\"}\n"},
        {{"--agent", "antigravity", "PreToolUse"}, agy_check, std::nullopt, "{\"decision\":\"ask\"}\n"},
        {{"--agent", "antigravity", "PostToolUse"}, "{}", "", "{}\n"},
        {{"--agent", "Antigravity", "Stop"}, "{}", "", ""},
        {{"--agent", "gemini", "PermissionRequest"}, "{}", "", ""},
        {{"--agent", "gemini", "BeforeTool"}, "{}", std::nullopt, "{}\n"},
        {{"--agent", "cursor", "PermissionRequest"}, "{}", "", ""},
        {{"--agent", "muse", "PermissionRequest"}, "[]", std::nullopt, ""},
        {{"--agent", "copilot", "PermissionRequest"}, "[]", std::nullopt, std::string(kAsk)},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << testing::PrintToString(test.args) << " " << test.input);
        // Made before the helper starts, and anew for each case. Without a value there is no pipe
        // at all.
        std::optional<ScriptedServer> server;
        if (test.quillet) server.emplace();
        PipedChild helper = start({.args = test.args}, test.input);
        if (server) {
            // Blocks until the helper connects, so a case may have a server only if its helper
            // surely sends a message. The line itself is not checked here.
            server->accept();
            server->offer(*test.quillet);
            // The end of the pipe also ends an answer without a line break, like the "always" for
            // Codex.
            server->close();
        }
        EXPECT_EQ(output_of(helper), test.printed);
    }
}

// Copilot is owed an "ask" and Gemini a "{}" whatever the server does, and the helper must exit
// with 0 both times.
TEST(HookProcess, AServerThatClosesOrStallsGivesNoAnswer) {
    ScriptedServer closing;
    PipedChild request = start({.args = {"--agent", "copilot"}}, R"({"hook_event_name":"PermissionRequest"})");
    // The request is taken, then the pipe ends without a single byte of reply.
    closing.accept();
    closing.close();
    EXPECT_EQ(output_of(request), kAsk);

    // It never reads, and the message is larger than the pipe's buffer.
    const ScriptedServer stalling;
    // Some 200'000 bytes cannot fit into 65'536, so the write cannot complete and only the
    // helper's own time limit lets it finish.
    PipedChild event = start({.args = {"--agent", "gemini", "AfterTool"}},
                             R"({"tool":"Write","toolArgs":{"content":")" + std::string(200'000, 'x') + "\"}}");
    EXPECT_EQ(output_of(event), "{}\n");
}

// Three processes in a row: this test starts the recorder as the agent, and the recorder launches
// the helper. Killing the middle one must end the helper's wait, although the server stays open.
TEST(HookProcess, StopsWaitingWhenTheAgentIsKilled) {
    const std::string command = quote_argument(built("quillet-hook.exe").text()) + " --agent copilot PermissionRequest";
    const TempFolder folder;
    const Path agent_program =
        fake_bash(folder, write_json(Json::array({{{"do", "launch"}, {"commandLine", command}}})));
    ScriptedServer server;
    PipedChild agent = start({.program = agent_program.text()}, "{}");

    // The nearest parent comes first: index 0 is the recorder and index 1 this test.
    const SortedJson parents = read_sorted_json(server.accept()).value().at("quillet_parents");
    EXPECT_EQ(parents.at(1), GetCurrentProcessId());
    server.say("pending\n");
    const UniqueHandle process(OpenProcess(PROCESS_TERMINATE, FALSE, parents.at(0).get<DWORD>()));
    // An ASSERT, because rest() below would block for good if the agent lived on. The 9 becomes
    // the agent's exit code, which output_of checks.
    ASSERT_TRUE(TerminateProcess(process.get(), 9));

    // Returns once the helper has closed its end, and shows that it sent nothing more.
    EXPECT_EQ(server.rest(), "");
    // The helper shares the agent's standard output, so its last word can still be read there
    // after the agent's death.
    EXPECT_EQ(output_of(agent, 9), kAsk);
}

TEST(HookProcess, SaysTakenOnlyOfANoteThatItPrinted) {
    const std::string_view stop = R"({"hook_event_name":"Stop","stop_hook_active":false})";
    const std::string_view note = "{\"next\":\"Go on\"}\n";
    // On a busy machine a helper's time may be up before it gets the note.
    std::string output;
    // Each attempt has a new pipe and a new helper, and the first that prints the note ends the
    // loop.
    for (int attempt = 0; attempt < 10 && output.empty(); ++attempt) {
        ScriptedServer server;
        PipedChild helper = start({.env = {{"AI_AGENT", "claude-code/2.1.163"}}}, stop);
        server.accept();
        server.offer(note);
        const std::string receipt = server.rest();
        output = output_of(helper);
        // Holds for every attempt, in time or not: the receipt and the printed note come together
        // or not at all.
        EXPECT_EQ(receipt, output.empty() ? "" : "taken\n");
    }
    EXPECT_EQ(output,
              R"({"hookSpecificOutput":{"additionalContext":"The user left this for you in Quillet, to do next:)"
              R"(\n\nGo on","hookEventName":"Stop"}})"
              "\n");

    // Its standard output is a file that is open for reading only.
    const TempFolder folder;
    // A child can use a handle only if it is inheritable and CreateProcessW is told to pass such
    // handles on.
    SECURITY_ATTRIBUTES inherited{.nLength = sizeof inherited, .bInheritHandle = TRUE};
    // One handle serves as both input and output: the helper can read its event from it, but every
    // write to it fails.
    const UniqueHandle file(CreateFileW(widen(folder.write("event", stop).text()).c_str(), GENERIC_READ, 0, &inherited,
                                        OPEN_EXISTING, 0, nullptr));
    STARTUPINFOW startup{
        .cb = sizeof startup, .dwFlags = STARTF_USESTDHANDLES, .hStdInput = file.get(), .hStdOutput = file.get()};
    ScriptedServer second;
    PROCESS_INFORMATION started;
    // Started directly, since PipedChild would give it an output that works. There are no
    // arguments, so the event comes from the payload.
    ASSERT_TRUE(CreateProcessW(widen(built("quillet-hook.exe").text()).c_str(), nullptr, nullptr, nullptr, TRUE, 0,
                               nullptr, nullptr, &startup, &started));
    const UniqueHandle process(started.hProcess);
    const UniqueHandle thread(started.hThread);
    second.accept();
    second.offer(note);
    // The note could not be printed, so it must not be reported as taken.
    EXPECT_EQ(second.rest(), "");
}

// ScriptedServer takes its pipe's name from current_user_sid() too, so the other tests could not
// notice a wrong SID. This one asks Windows.
TEST(HookPipe, IsNamedForTheAccountAsWindowsSpellsIt) {
    UniqueHandle token;
    ASSERT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, token.put()));
    // Windows puts the SID behind the structure in the same buffer. Sixteen elements make 256
    // bytes in a 64-bit build, where 16 and at most 68 for the SID are needed.
    std::array<TOKEN_USER, 16> user;
    DWORD size = 0;
    ASSERT_TRUE(GetTokenInformation(token.get(), TokenUser, user.data(), sizeof user, &size));
    // ConvertSidToStringSidW allocates the text with LocalAlloc, so it must be freed with
    // LocalFree.
    UniqueLocal<wchar_t*> sid;
    ASSERT_TRUE(ConvertSidToStringSidW(user[0].User.Sid, sid.put()));
    EXPECT_EQ(current_user_sid(), narrow(sid.get()));
}

TEST(HookPipe, AMessageWithoutReplyStaysUntilTheServerCloses) {
    ScriptedServer server;
    // Runs on another thread because the call returns only after the server, played on this one,
    // has closed.
    auto delivery = std::async(std::launch::async, [] { deliver_message("{}\n"); });
    EXPECT_EQ(server.accept(), "{}\n");
    // A write larger than the pipe's buffer succeeds only if the client is still there to read.
    server.say(std::string(200'000, '\n'));
    // Must come before get(), which would otherwise wait for a delivery that cannot end.
    server.close();
    delivery.get();
}

TEST(HookPipe, ABusyPipeIsTriedAgain) {
    ScriptedServer taken;
    // Kept in a variable so that the only instance stays occupied until the test ends.
    const UniqueHandle first = send_message("first\n");
    auto second = std::async(std::launch::async, [] { return send_message("second\n", kPatience); });
    // Not ready yet, so the second client is still trying instead of having given up at the first
    // refusal.
    EXPECT_EQ(second.wait_for(20ms), std::future_status::timeout);
    ScriptedServer next;
    // Checked first, since accept() would block forever without a client. The handle is gone after
    // this statement, but the bytes already written can still be read.
    ASSERT_TRUE(second.get());
    EXPECT_EQ(next.accept(), "second\n");
}

TEST(StatuslineProcess, RelaysTheLimitsAndShowsTheFormerStatusLine) {
    const TempFolder home;
    // The helper is copied into bin so that it looks for statusline-previous.json in this home,
    // one folder above its own, and not near the build.
    const Path helper_program = home.write(R"(bin\quillet-hook.exe)", read_file(built("quillet-hook.exe")).value());
    // Outer blanks, nested quotes, a letter outside ASCII and a backslash before a quote: all must
    // reach bash unchanged as one argument.
    const std::string command = R"( jq -r '"\(.model) ş"' "C:\a b\" )";
    home.write("statusline-previous.json", write_json(Json{{"command", command}}));
    // More than the pipes hold: bash cannot end before the helper has what it keeps, nor the helper before we read.
    const std::string printed = "ç\n\r\n" + std::string(200'000, 'x');
    // Bash prints before it reads, so the helper must handle both directions at once. Its exit
    // code 3 must not become the helper's, which output_of expects to be 0.
    const Path bash = fake_bash(
        home, R"([{"do":"print","text":)" + write_json(Json(printed)) + R"(},{"do":"read"},{"do":"exit","code":3}])");
    const std::string input = "{\"rate_limits\":{\"a\":1},\r\n\"model\":\"m\"}";

    ScriptedServer server;
    PipedChild helper = start({.program = helper_program.text(),
                               .args = {"--statusline"},
                               .env = {{"CLAUDE_CODE_GIT_BASH_PATH", bash.text()}}},
                              "\xEF\xBB\xBF" + input);
    // Only the limits travel to the server; the model stays out.
    EXPECT_EQ(server.accept(), "{\"hook_event_name\":\"StatusLine\",\"rate_limits\":{\"a\":1},\"session_id\":null}\n");
    server.close();
    // The cut counts bytes: "ç" and the line breaks take 5, which leaves 65'531 of the x.
    // EXPECT_TRUE keeps the long texts out of a failure's message.
    EXPECT_TRUE(output_of(helper) == printed.substr(0, 65'536));

    const std::string journal = home.read("bash.exe.jsonl");
    const std::vector<std::string_view> records = split_lines(journal);
    // One record for the start with its arguments and one for the input read. They are views into
    // the journal, which must outlive them.
    ASSERT_EQ(records.size(), 2U);
    EXPECT_EQ(read_json(records[0]).value().at("arguments"), Json::array({"-c", command}));
    // The byte order mark is gone, but the line break inside the input is kept as it was.
    EXPECT_EQ(read_json(records[1]).value().at("text"), input);
}

TEST(StatuslineCommand, IsBoundedInOutputAndTime) {
    const std::string much(300'000, 'x');
    const TempFolder talkative;
    const Path printing = fake_bash(talkative, R"([{"do":"print","text":")" + much + R"("},{"do":"read"}])");
    // Input and output both exceed what a pipe holds, and with such long times only the size limit
    // can shorten the result.
    EXPECT_EQ(run_shell_command(printing, "c", much, {.run_time = kPatience, .output_time = kPatience}).size(),
              65'536U);

    const TempFolder hanging;
    const Path staying = fake_bash(hanging, R"([{"do":"print","text":"half"},{"do":"stay"}])");
    // The command neither reads its input nor ends. When its time is up, the "half" that it
    // printed is dropped instead of being shown.
    EXPECT_EQ(run_shell_command(staying, "c", much, {.run_time = 200ms}), "");
    // A program that cannot be started gives an empty text too, not an error.
    EXPECT_EQ(run_shell_command(hanging / "missing.exe", "c", ""), "");
}

}  // namespace
}  // namespace quillet::hook
