// What Claude Code 2.1.358 and Codex 0.177.3 hand each of their hooks, and the replies that they obey, as the real
// agents showed them: the payloads keep their keys, shapes and order, with folders and texts of a Windows user's. They
// keep the forms right without the agents at hand.
#include "hook/message.hpp"
#include "hook/replies.hpp"
#include "tests/hook/environment.hpp"

namespace quillet::hook {
namespace {

// Parses a text that must be valid JSON. The keys of the result are sorted, so two objects compare
// equal whatever order their texts had.
SortedJson json(std::string_view text) {
    return read_sorted_json(text).value();
}

// One call of a hook: the first two members go into normalize_payload, and the third is held
// against the message that comes out. The views point to string literals, so a row stays valid for
// the whole run.
struct Recorded {
    // The agent comes first and the event second. Claude Code's rows leave the agent empty, and
    // Codex's rows leave the event empty.
    HookArgs args;              ///< As the installed hook names them on the command line.
    // Neighbouring literals join without anything between them, so each payload is a single line.
    // Being raw, they keep their backslashes for the JSON parser, which turns C:\\Users into
    // C:\Users.
    std::string_view payload;   ///< What the agent wrote to the hook's standard input.
    // A partial check: members of the message that are not listed here go unnoticed, so anything
    // that must not be sent needs its own null, as tool_response has. A listed member is compared
    // whole, so one more key inside tool_input would fail.
    std::string_view expected;  ///< Some members of the message; null for one that must be missing.
};

// Claude Code names the event on the command line and again in the payload.
const Recorded kClaudeCode[] = {
    {{"", "SessionStart"},
     R"({"session_id":"47f553bc-3769-4fa9-b756-1182930c2fad","transcript_path":"C:\\Users\\me\\.claude\\p.jsonl",)"
     R"("cwd":"C:\\Users\\me\\shop","hook_event_name":"SessionStart","source":"startup"})",
     R"({"hook_event_name":"SessionStart","session_id":"47f553bc-3769-4fa9-b756-1182930c2fad","source":"startup"})"},
    {{"", "UserPromptSubmit"},
     R"({"session_id":"47f553bc-3769-4fa9-b756-1182930c2fad","transcript_path":"C:\\Users\\me\\.claude\\p.jsonl",)"
     R"("cwd":"C:\\Users\\me\\shop","prompt_id":"31e886eb-149e-42cc-afbb-0f398327409f","permission_mode":"default",)"
     R"("hook_event_name":"UserPromptSubmit","prompt":"Make the marker file."})",
     R"({"hook_event_name":"UserPromptSubmit","prompt":"Make the marker file."})"},
    {{"", "PreToolUse"},
     R"({"session_id":"47f553bc-3769-4fa9-b756-1182930c2fad","transcript_path":"C:\\Users\\me\\.claude\\p.jsonl",)"
     R"("cwd":"C:\\Users\\me\\shop","prompt_id":"31e886eb-149e-42cc-afbb-0f398327409f","permission_mode":"default",)"
     R"("effort":{"level":"medium"},"model":"claude-opus-5-6","context_window":{"context_window_size":1000000},)"
     R"("hook_event_name":"PreToolUse","tool_name":"Bash","tool_input":{"command":"type nul > marker",)"
     R"("description":"Make the marker file"},"tool_use_id":"call_1"})",
     R"({"hook_event_name":"PreToolUse","tool_name":"Bash",)"
     R"("tool_input":{"command":"type nul > marker","description":"Make the marker file"}})"},
    // It suggests a folder and a mode for the session, but no rule that "always" could save.
    {{"", "PermissionRequest"},
     R"({"session_id":"47f553bc-3769-4fa9-b756-1182930c2fad","transcript_path":"C:\\Users\\me\\.claude\\p.jsonl",)"
     R"("cwd":"C:\\Users\\me\\shop","prompt_id":"31e886eb-149e-42cc-afbb-0f398327409f","permission_mode":"default",)"
     R"("effort":{"level":"medium"},"model":"claude-opus-5-6","context_window":{"context_window_size":1000000},)"
     R"("hook_event_name":"PermissionRequest","tool_name":"Bash","tool_input":{"command":"type nul > marker",)"
     R"("description":"Make the marker file"},"permission_suggestions":[{"type":"addDirectories",)"
     R"("directories":["C:\\Users\\me\\shop"],"destination":"session"},{"type":"setMode","mode":"acceptEdits",)"
     R"("destination":"session"}]})",
     R"({"hook_event_name":"PermissionRequest","tool_name":"Bash","tool_input":{"command":"type nul > marker",)"
     R"("description":"Make the marker file"},"permission_suggestions":null,"quillet_always":null})"},
    {{"", "PostToolUse"},
     R"({"session_id":"47f553bc-3769-4fa9-b756-1182930c2fad","transcript_path":"C:\\Users\\me\\.claude\\p.jsonl",)"
     R"("cwd":"C:\\Users\\me\\shop","prompt_id":"31e886eb-149e-42cc-afbb-0f398327409f","permission_mode":"default",)"
     R"("effort":{"level":"medium"},"model":"claude-opus-5-6","context_window":{"context_window_size":1000000},)"
     R"("hook_event_name":"PostToolUse","tool_name":"Bash","tool_input":{"command":"type nul > marker",)"
     R"("description":"Make the marker file"},"tool_response":{"stdout":"","stderr":"","interrupted":false,)"
     R"("isImage":false,"noOutputExpected":true},"tool_use_id":"call_1","duration_ms":28})",
     R"({"hook_event_name":"PostToolUse","tool_name":"Bash","tool_response":null})"},
    {{"", "Stop"},
     R"({"session_id":"47f553bc-3769-4fa9-b756-1182930c2fad","transcript_path":"C:\\Users\\me\\.claude\\p.jsonl",)"
     R"("cwd":"C:\\Users\\me\\shop","prompt_id":"31e886eb-149e-42cc-afbb-0f398327409f","permission_mode":"default",)"
     R"("effort":{"level":"medium"},"model":"claude-opus-5-6","context_window":{"context_window_size":1000000},)"
     R"("hook_event_name":"Stop","stop_hook_active":false,"last_assistant_message":"The marker is done.",)"
     R"("background_tasks":[],"session_crons":[]})",
     R"({"hook_event_name":"Stop","last_assistant_message":"The marker is done."})"},
    {{"", "SessionEnd"},
     R"({"session_id":"47f553bc-3769-4fa9-b756-1182930c2fad","transcript_path":"C:\\Users\\me\\.claude\\p.jsonl",)"
     R"("cwd":"C:\\Users\\me\\shop","prompt_id":"31e886eb-149e-42cc-afbb-0f398327409f",)"
     R"("hook_event_name":"SessionEnd","reason":"other"})",
     R"({"hook_event_name":"SessionEnd","reason":"other"})"},
};

// Codex runs one command line for every event, which the payload names.
const Recorded kCodex[] = {
    {{"codex", ""},
     R"({"session_id":"01a2c127-7505-7413-8d15-9cd5c882269c","transcript_path":"C:\\Users\\me\\.codex\\r.jsonl",)"
     R"("cwd":"C:\\Users\\me\\shop","hook_event_name":"SessionStart","model":"scripted","permission_mode":"default",)"
     R"("source":"startup"})",
     R"({"hook_event_name":"SessionStart","session_id":"01a2c127-7505-7413-8d15-9cd5c882269c","quillet_agent":"codex"})"},
    {{"codex", ""},
     R"({"session_id":"01a2c127-7505-7413-8d15-9cd5c882269c","turn_id":"01a2c127-751a-74f2-930a-a76b91a4c437",)"
     R"("transcript_path":"C:\\Users\\me\\.codex\\r.jsonl","cwd":"C:\\Users\\me\\shop",)"
     R"("hook_event_name":"UserPromptSubmit","model":"scripted","permission_mode":"default",)"
     R"("prompt":"Make the marker file."})",
     R"({"hook_event_name":"UserPromptSubmit","prompt":"Make the marker file."})"},
    // Before it asks, the command comes alone.
    {{"codex", ""},
     R"({"session_id":"01a2c127-7505-7413-8d15-9cd5c882269c","turn_id":"01a2c127-751a-74f2-930a-a76b91a4c437",)"
     R"("transcript_path":"C:\\Users\\me\\.codex\\r.jsonl","cwd":"C:\\Users\\me\\shop",)"
     R"("hook_event_name":"PreToolUse","model":"scripted","permission_mode":"default","tool_name":"Bash",)"
     R"("tool_input":{"command":"type nul > marker"},"tool_use_id":"call_1"})",
     R"({"hook_event_name":"PreToolUse","tool_name":"Bash","tool_input":{"command":"type nul > marker"}})"},
    // The request's description is the model's justification for running outside the sandbox, and there are no
    // suggestions.
    {{"codex", ""},
     R"({"session_id":"01a2c127-7505-7413-8d15-9cd5c882269c","turn_id":"01a2c127-751a-74f2-930a-a76b91a4c437",)"
     R"("transcript_path":"C:\\Users\\me\\.codex\\r.jsonl","cwd":"C:\\Users\\me\\shop",)"
     R"("hook_event_name":"PermissionRequest","model":"scripted","permission_mode":"default","tool_name":"Bash",)"
     R"("tool_input":{"command":"type nul > marker","description":"Make the marker file"}})",
     R"({"hook_event_name":"PermissionRequest","tool_name":"Bash",)"
     R"("tool_input":{"command":"type nul > marker","description":"Make the marker file"},"quillet_always":null})"},
    // Its tool's output is a bare text.
    {{"codex", ""},
     R"({"session_id":"01a2c127-7505-7413-8d15-9cd5c882269c","turn_id":"01a2c127-751a-74f2-930a-a76b91a4c437",)"
     R"("transcript_path":"C:\\Users\\me\\.codex\\r.jsonl","cwd":"C:\\Users\\me\\shop",)"
     R"("hook_event_name":"PostToolUse","model":"scripted","permission_mode":"default","tool_name":"Bash",)"
     R"("tool_input":{"command":"type nul > marker"},"tool_response":"","tool_use_id":"call_1"})",
     R"({"hook_event_name":"PostToolUse","tool_name":"Bash","tool_response":null})"},
    // A patch that the model runs through its shell reaches the hooks as the call of Codex's own tool, with the whole
    // patch as its command and no path, from before it asks until it has been applied.
    {{"codex", ""},
     R"({"session_id":"01a2c127-7505-7413-8d15-9cd5c882269c","turn_id":"01a2c127-751a-74f2-930a-a76b91a4c437",)"
     R"("transcript_path":"C:\\Users\\me\\.codex\\r.jsonl","cwd":"C:\\Users\\me\\shop",)"
     R"("hook_event_name":"PreToolUse","model":"scripted","permission_mode":"default","tool_name":"apply_patch",)"
     R"("tool_input":{"command":"*** Begin Patch\n*** Update File: notes.txt\n@@\n one\n-two\n+2\n+zwei\n three\n)"
     R"(*** End Patch"},"tool_use_id":"01a2c7c5-5a7b-7961-b9a6-9083b7bb0d3e","parent_tool_use_id":"call_2",)"
     R"("workspace_cwd":"C:\\Users\\me\\shop","tool_target_is_remote":false})",
     R"({"hook_event_name":"PreToolUse","tool_name":"apply_patch",)"
     R"("tool_input":{"command":"*** Begin Patch\n*** Update File: notes.txt\n@@\n one\n-two\n+2\n+zwei\n three\n)"
     R"(*** End Patch"}})"},
    {{"codex", ""},
     R"({"session_id":"01a2c127-7505-7413-8d15-9cd5c882269c","turn_id":"01a2c127-751a-74f2-930a-a76b91a4c437",)"
     R"("transcript_path":"C:\\Users\\me\\.codex\\r.jsonl","cwd":"C:\\Users\\me\\shop",)"
     R"("hook_event_name":"PermissionRequest","model":"scripted","permission_mode":"default",)"
     R"("tool_name":"apply_patch","tool_input":{"command":"*** Begin Patch\n*** Update File: notes.txt\n@@\n one\n)"
     R"(-two\n+2\n+zwei\n three\n*** End Patch"}})",
     R"({"hook_event_name":"PermissionRequest","tool_name":"apply_patch","quillet_cut":null,)"
     R"("tool_input":{"command":"*** Begin Patch\n*** Update File: notes.txt\n@@\n one\n-two\n+2\n+zwei\n three\n)"
     R"(*** End Patch"}})"},
    {{"codex", ""},
     R"({"session_id":"01a2c127-7505-7413-8d15-9cd5c882269c","turn_id":"01a2c127-751a-74f2-930a-a76b91a4c437",)"
     R"("transcript_path":"C:\\Users\\me\\.codex\\r.jsonl","cwd":"C:\\Users\\me\\shop",)"
     R"("hook_event_name":"PostToolUse","model":"scripted","permission_mode":"default","tool_name":"apply_patch",)"
     R"("tool_input":{"command":"*** Begin Patch\n*** Update File: notes.txt\n@@\n one\n-two\n+2\n+zwei\n three\n)"
     R"(*** End Patch"},"tool_response":"Exit code: 0\nWall time: 0.1 seconds\nOutput:\nSuccess. Updated the following )"
     R"(files:\nM notes.txt\n","tool_use_id":"01a2c7c5-5a7b-7961-b9a6-9083b7bb0d3e","parent_tool_use_id":"call_2",)"
     R"("workspace_cwd":"C:\\Users\\me\\shop","tool_target_is_remote":false})",
     R"({"hook_event_name":"PostToolUse","tool_name":"apply_patch","tool_response":null,)"
     R"("tool_input":{"command":"*** Begin Patch\n*** Update File: notes.txt\n@@\n one\n-two\n+2\n+zwei\n three\n)"
     R"(*** End Patch"}})"},
    {{"codex", ""},
     R"({"session_id":"01a2c127-7505-7413-8d15-9cd5c882269c","turn_id":"01a2c127-751a-74f2-930a-a76b91a4c437",)"
     R"("transcript_path":"C:\\Users\\me\\.codex\\r.jsonl","cwd":"C:\\Users\\me\\shop",)"
     R"("hook_event_name":"Stop","model":"scripted","permission_mode":"default","stop_hook_active":false,)"
     R"("last_assistant_message":"The marker is done."})",
     R"({"hook_event_name":"Stop","last_assistant_message":"The marker is done."})"},
    {{"codex", ""},
     R"({"session_id":"01a2c127-7505-7413-8d15-9cd5c882269c","transcript_path":"C:\\Users\\me\\.codex\\r.jsonl",)"
     R"("cwd":"C:\\Users\\me\\shop","hook_event_name":"SessionEnd","reason":"other"})",
     R"({"hook_event_name":"SessionEnd","reason":"other"})"},
};

// Ties a table to a name so that both tests can walk through all agents with the same loops.
struct Agent {
    // Serves failure messages only. The code under test learns the agent from the args of each
    // row, where Claude Code is the empty text.
    std::string_view name;
    // Refers to a table without owning it, so the table must live as long as the program, as the
    // constants above do.
    std::span<const Recorded> recorded;
};

// Both tests run over this list, so a new agent needs only its own table and an entry here. Its
// permission requests must then take the same two replies as the others, since the second test
// expects them of every agent.
const Agent kAgents[] = {{"Claude Code", kClaudeCode}, {"Codex", kCodex}};

// Turns a row into the hook's message. The environment has no variables and the text before it is
// empty, so what the tests see comes from the row: the folder, for one, can only be the payload's
// cwd.
NormalizedHook normalized(const Recorded& recorded) {
    // A row must normalize successfully; there is no expectation for a payload that is refused.
    return normalize_payload(recorded.payload, recorded.args, "", environment_of({})).value();
}

// Checks each row twice over: the fields that the helper itself goes on to use, and the line that
// it sends. The line is parsed again, so this test depends on its members and not on their order
// or spacing.
TEST(RecordedAgentHooks, EachEventReachesTheIslandInItsVocabulary) {
    for (const auto& [name, recorded_events] : kAgents) {
        for (const Recorded& recorded : recorded_events) {
            // The rows have no names of their own, so the payload in the trace is what tells a
            // failing one from its neighbours.
            SCOPED_TRACE(testing::Message() << name << ": " << recorded.payload);
            const NormalizedHook hook = normalized(recorded);
            const SortedJson expected = json(recorded.expected);
            // For Codex the event can only have come from the payload, because its args leave it
            // empty. For Claude Code both places name the same one.
            EXPECT_EQ(hook.event, text_at(expected, "hook_event_name"));
            // True of every row, since none suggests a rule. Claude Code's request does carry
            // suggestions, but they are of the types addDirectories and setMode, and only addRules
            // gives "always" something to save.
            EXPECT_TRUE(hook.always_suggestion.is_null());
            // What goes to the server, as opposed to the fields above, which stay in the helper.
            const SortedJson message = json(hook.line);
            // Every payload was given the same folder, so one text fits all rows. It has single
            // backslashes because it is compared after parsing.
            EXPECT_EQ(text_at(message, "cwd"), R"(C:\Users\me\shop)");
            // Every payload has this key, so its absence shows that the path was taken out and not
            // that it was never there.
            EXPECT_FALSE(message.contains("transcript_path"));
            // Goes through the expected members, not through the message's. Some are not in the
            // payload at all: the "quillet_agent":"codex" of the first Codex row must have been
            // added from the args. The event is checked here again, this time inside the line.
            for (const auto& [key, value] : expected.items())
                EXPECT_EQ(member(message, key), value) << key;
        }
    }
}

// Follows a request from the recorded payload to the reply, with the agent and the event that a
// real call would hand on. Both agents must get the same bytes, so one pair of expected texts
// serves for all requests.
TEST(RecordedAgentHooks, RequestsAreAnsweredInTheFormsThatTheyObey) {
    // Both ran the command for the first and refused it for the second, telling the model the message; with no reply
    // at all, they ask the user themselves.
    const std::optional<std::string> allow =
        R"({"hookSpecificOutput":{"hookEventName":"PermissionRequest","decision":{"behavior":"allow"}}})";
    // The texts are optional to match what build_reply returns, where no value means that nothing
    // is printed. They have no line break at the end; the helper's printed output does.
    const std::optional<std::string> deny = R"({"hookSpecificOutput":{"hookEventName":"PermissionRequest",)"
                                            R"("decision":{"behavior":"deny","message":"Denied from Quillet"}}})";
    // Three rows get past the filter below: Claude Code's single request, and Codex's two, one for
    // a shell command and one for a patch. The tool makes no difference to the reply.
    for (const auto& [name, recorded_events] : kAgents) {
        for (const Recorded& recorded : recorded_events) {
            // Normalized before the filter, because the args of a Codex row do not tell which
            // event it is.
            const NormalizedHook hook = normalized(recorded);
            // Only requests wait for a decision here. The other events are covered by the test
            // above.
            if (hook.event != "PermissionRequest") continue;
            SCOPED_TRACE(name);
            // No suggestion is passed along, so the reply is the bare decision, without
            // updatedPermissions.
            EXPECT_EQ(build_reply(recorded.args.agent, hook.event, "allow"), allow);
            // The message in the refusal is a fixed text and does not come from the answer, which
            // is just "deny".
            EXPECT_EQ(build_reply(recorded.args.agent, hook.event, "deny"), deny);
            // An empty answer is what remains when the server closes without deciding. No value is
            // then the right result for these two agents, whereas Copilot would get an explicit
            // "ask".
            EXPECT_EQ(build_reply(recorded.args.agent, hook.event, ""), std::nullopt);
        }
    }
}

}  // namespace
}  // namespace quillet::hook
