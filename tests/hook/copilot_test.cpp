// What GitHub Copilot CLI 1.0.102 hands each of its hooks and the replies that it obeys, as the real agent showed them:
// the payloads keep its keys, shapes and order, with folders and texts of a Windows user's. They keep its forms right
// without the agent at hand.
#include <fmt/format.h>

#include "hook/message.hpp"
#include "hook/replies.hpp"
#include "tests/hook/environment.hpp"

namespace quillet::hook {
namespace {

SortedJson json(std::string_view text) {
    return read_sorted_json(text).value();
}

struct Recorded {
    std::string_view event;     ///< As the installed hook file names it on the command line.
    std::string_view payload;   ///< What the agent wrote to the hook's standard input.
    std::string_view expected;  ///< Some members of the message; null for one that must be missing.
};

constexpr Recorded kRecorded[] = {
    {"sessionStart",
     R"({"sessionId":"861b879c-bd31-4fc8-b87e-e963f98c463f","timestamp":1798534519043,"cwd":"C:\\Users\\me\\shop",)"
     R"("source":"new","initialPrompt":"Write hello to a file"})",
     R"({"hook_event_name":"SessionStart","session_id":"861b879c-bd31-4fc8-b87e-e963f98c463f",)"
     R"("cwd":"C:\\Users\\me\\shop","quillet_agent":"copilot"})"},
    {"userPromptSubmitted",
     R"({"sessionId":"861b879c-bd31-4fc8-b87e-e963f98c463f","timestamp":1798534519625,"cwd":"C:\\Users\\me\\shop",)"
     R"("prompt":"Write hello to a file"})",
     R"({"hook_event_name":"UserPromptSubmit","prompt":"Write hello to a file"})"},
    {"preToolUse",
     R"({"sessionId":"861b879c-bd31-4fc8-b87e-e963f98c463f","timestamp":1798534519786,"cwd":"C:\\Users\\me\\shop",)"
     R"("toolName":"bash","toolArgs":{"command":"echo hello > hello.txt","description":"Write hello"}})",
     R"({"hook_event_name":"PreToolUse","tool_name":"bash",)"
     R"("tool_input":{"command":"echo hello > hello.txt","description":"Write hello"}})"},
    // A request carries its arguments as "toolInput", without the description, and suggests no rules.
    {"permissionRequest",
     R"({"hookName":"permissionRequest","sessionId":"861b879c-bd31-4fc8-b87e-e963f98c463f",)"
     R"("timestamp":1798534519832,"cwd":"C:\\Users\\me\\shop","toolName":"bash",)"
     R"("toolInput":{"command":"echo hello > hello.txt"},"permissionSuggestions":[]})",
     R"({"hook_event_name":"PermissionRequest","session_id":"861b879c-bd31-4fc8-b87e-e963f98c463f","tool_name":"bash",)"
     R"("tool_input":{"command":"echo hello > hello.txt"},"quillet_always":null,"quillet_cut":null})"},
    // A new file asks as an edit, with the change as one diff text.
    {"permissionRequest",
     R"({"hookName":"permissionRequest","sessionId":"3ca4d711-f926-41a1-8413-f997c4d0f675",)"
     R"("timestamp":1798534681222,"cwd":"C:\\Users\\me\\shop","toolName":"edit",)"
     R"("toolInput":{"file_path":"C:\\Users\\me\\shop\\new.txt","diff":"\ndiff --git a/new.txt b/new.txt\n)"
     R"(create file mode 100644\nindex 0000000..0000000\n--- a/dev/null\n+++ b/new.txt\n@@ -1,0 +1,2 @@\n)"
     R"(+hello\n+world\n"},"permissionSuggestions":[]})",
     R"({"hook_event_name":"PermissionRequest","tool_name":"edit","tool_input":{"file_path":"C:\\Users\\me\\shop\\new.txt",)"
     R"("diff":"\ndiff --git a/new.txt b/new.txt\ncreate file mode 100644\nindex 0000000..0000000\n--- a/dev/null\n)"
     R"(+++ b/new.txt\n@@ -1,0 +1,2 @@\n+hello\n+world\n"}})"},
    // A file that is there already: the diff counts the empty line after its last line break.
    {"permissionRequest",
     R"({"hookName":"permissionRequest","sessionId":"0c9288dd-8875-48a5-b9d5-13b8dc0829c3",)"
     R"("timestamp":1798555928355,"cwd":"C:\\Users\\me\\shop","toolName":"edit",)"
     R"("toolInput":{"file_path":"C:\\Users\\me\\shop\\notes.txt","diff":"\ndiff --git a/notes.txt b/notes.txt\n)"
     R"(index 0000000..0000000 100644\n--- a/notes.txt\n+++ b/notes.txt\n@@ -1,4 +1,5 @@\n one\n-two\n+2\n+zwei\n)"
     R"( three\n \n"},"permissionSuggestions":[]})",
     R"({"hook_event_name":"PermissionRequest","tool_name":"edit",)"
     R"("tool_input":{"file_path":"C:\\Users\\me\\shop\\notes.txt","diff":"\ndiff --git a/notes.txt b/notes.txt\n)"
     R"(index 0000000..0000000 100644\n--- a/notes.txt\n+++ b/notes.txt\n@@ -1,4 +1,5 @@\n one\n-two\n+2\n+zwei\n)"
     R"( three\n \n"}})"},
    {"notification",
     R"({"sessionId":"861b879c-bd31-4fc8-b87e-e963f98c463f","timestamp":1798534519846,"cwd":"C:\\Users\\me\\shop",)"
     R"("message":"Run command: echo hello > hello.txt","title":"Permission needed",)"
     R"("hook_event_name":"Notification","notification_type":"permission_prompt"})",
     R"({"hook_event_name":"Notification","message":"Run command: echo hello > hello.txt"})"},
    {"postToolUse",
     R"({"sessionId":"e6f9e47d-7c3a-40d6-8c0a-48e3d7f7e1e2","timestamp":1798534545093,"cwd":"C:\\Users\\me\\shop",)"
     R"("toolName":"bash","toolArgs":{"command":"echo hello > hello.txt","description":"Write hello"},)"
     R"("toolResult":{"resultType":"success","textResultForLlm":"\n<shellId: 0 completed with exit code 0>"}})",
     R"({"hook_event_name":"PostToolUse","tool_name":"bash",)"
     R"("tool_input":{"command":"echo hello > hello.txt","description":"Write hello"}})"},
    // Once they have run, its own tools report a new file and a change by their arguments.
    {"postToolUse",
     R"({"sessionId":"0c9288dd-8875-48a5-b9d5-13b8dc0829c3","timestamp":1798555928200,"cwd":"C:\\Users\\me\\shop",)"
     R"("toolName":"create","toolArgs":{"path":"C:\\Users\\me\\shop\\new.txt","file_text":"hello\nworld\n"},)"
     R"("toolResult":{"resultType":"success",)"
     R"("textResultForLlm":"Created file C:\\Users\\me\\shop\\new.txt with 12 characters"}})",
     R"({"hook_event_name":"PostToolUse","tool_name":"create",)"
     R"("tool_input":{"path":"C:\\Users\\me\\shop\\new.txt","file_text":"hello\nworld\n"}})"},
    {"postToolUse",
     R"({"sessionId":"0c9288dd-8875-48a5-b9d5-13b8dc0829c3","timestamp":1798555929894,"cwd":"C:\\Users\\me\\shop",)"
     R"("toolName":"edit","toolArgs":{"path":"C:\\Users\\me\\shop\\notes.txt","old_str":"two","new_str":"2\nzwei"},)"
     R"("toolResult":{"resultType":"success",)"
     R"("textResultForLlm":"File C:\\Users\\me\\shop\\notes.txt updated with changes."}})",
     R"({"hook_event_name":"PostToolUse","tool_name":"edit",)"
     R"("tool_input":{"path":"C:\\Users\\me\\shop\\notes.txt","old_str":"two","new_str":"2\nzwei"}})"},
    // A tool that fails tells of it in place of its end, with its arguments and a short error.
    {"postToolUseFailure",
     R"({"sessionId":"0360e6cf-b9c4-482c-9f39-e2bd5a684917","timestamp":1798663648306,"cwd":"C:\\Users\\me\\shop",)"
     R"("toolName":"view","toolArgs":{"path":"C:\\Users\\me\\shop\\gone.txt"},"error":"Path does not exist"})",
     R"({"hook_event_name":"PostToolUseFailure","tool_name":"view",)"
     R"("tool_input":{"path":"C:\\Users\\me\\shop\\gone.txt"},"error":"Path does not exist"})"},
    {"postToolUseFailure",
     R"({"sessionId":"0360e6cf-b9c4-482c-9f39-e2bd5a684917","timestamp":1798663648369,"cwd":"C:\\Users\\me\\shop",)"
     R"("toolName":"create","toolArgs":{"path":"C:\\Users\\me\\shop\\docs\\new dir\\readme.md",)"
     R"("file_text":"# Readme\n"},"error":"Parent directory does not exist"})",
     R"({"hook_event_name":"PostToolUseFailure","tool_name":"create","tool_input":{)"
     R"("path":"C:\\Users\\me\\shop\\docs\\new dir\\readme.md","file_text":"# Readme\n"},)"
     R"("error":"Parent directory does not exist"})"},
    // Its "stop_hook_active" does not make it take notes: it has no form to be handed one.
    {"agentStop",
     R"({"sessionId":"861b879c-bd31-4fc8-b87e-e963f98c463f","timestamp":1798534519937,"cwd":"C:\\Users\\me\\shop",)"
     R"("transcriptPath":"C:\\Users\\me\\.copilot\\session-state\\861b879c\\events.jsonl","stopReason":"end_turn",)"
     R"("stop_hook_active":false})",
     R"({"hook_event_name":"Stop","quillet_takes_next":null})"},
    {"sessionEnd",
     R"({"sessionId":"861b879c-bd31-4fc8-b87e-e963f98c463f","timestamp":1798534519954,"cwd":"C:\\Users\\me\\shop",)"
     R"("reason":"complete"})",
     R"({"hook_event_name":"SessionEnd","session_id":"861b879c-bd31-4fc8-b87e-e963f98c463f"})"},
};

TEST(CopilotHooks, EachRecordedEventReachesTheIslandInItsVocabulary) {
    for (const Recorded& recorded : kRecorded) {
        SCOPED_TRACE(recorded.payload);
        const std::optional<NormalizedHook> hook =
            normalize_payload(recorded.payload, {"copilot", std::string(recorded.event)}, "", environment_of({}));
        ASSERT_TRUE(hook);
        EXPECT_FALSE(hook->takes_next);
        const SortedJson message = json(hook->line);
        EXPECT_EQ(text_at(message, "cwd"), R"(C:\Users\me\shop)");
        const SortedJson expected = json(recorded.expected);
        for (const auto& [key, value] : expected.items())
            EXPECT_EQ(member(message, key), value) << key;
    }
}

TEST(CopilotHooks, ArgumentsGivenAsJsonTextReadAsTheObjectDoes) {
    const auto request = [](std::string_view tool, std::string_view input) {
        return fmt::format(R"({{"hookName":"permissionRequest","sessionId":"861b879c","cwd":"C:\\Users\\me\\shop",)"
                           R"("toolName":"{}","toolInput":{},"permissionSuggestions":[]}})",
                           tool, input);
    };
    const auto message_of = [](const std::string& payload) {
        SortedJson message =
            json(normalize_payload(payload, {"copilot", "permissionRequest"}, "", environment_of({}))->line);
        message.erase("toolInput");
        return message;
    };
    const std::string_view objects[][2] = {
        {"bash", R"({"command":"rm -rf build"})"},
        {"edit", R"({"file_path":"C:\\Users\\me\\shop\\a.txt","diff":"@@ -1 +1 @@\n-a\n+b\n"})"},
    };
    for (const auto& [tool, object] : objects) {
        SCOPED_TRACE(object);
        const std::string as_text = write_json(SortedJson(std::string(object)));
        const SortedJson expected = message_of(request(tool, object));
        EXPECT_EQ(member(expected, "tool_input"), json(object));
        EXPECT_EQ(message_of(request(tool, as_text)), expected);
    }
}

TEST(CopilotHooks, RepliesAreInTheFormsThatItObeys) {
    // It ran the command for the first, refused it with the message for the second, and asked the user itself for
    // the third as for no reply at all.
    const std::string_view allow = R"({"behavior":"allow","permissionDecision":"allow"})";
    const std::string_view deny = R"({"behavior":"deny","message":"Denied from Quillet","permissionDecision":"deny"})";
    const std::string_view undecided = R"({"permissionDecision":"ask"})";
    for (const Recorded& recorded : kRecorded) {
        const std::string event =
            normalize_payload(recorded.payload, {"copilot", std::string(recorded.event)}, "", environment_of({}))
                ->event;
        SCOPED_TRACE(event);
        const bool asks = event == "PermissionRequest";
        EXPECT_EQ(build_reply("copilot", event, "allow"), asks ? allow : "{}");
        EXPECT_EQ(build_reply("copilot", event, "always"), asks ? allow : "{}");
        EXPECT_EQ(build_reply("copilot", event, "deny"), asks ? deny : "{}");
        for (const char* none : {"", "ask", "Allow"}) {
            EXPECT_EQ(build_reply("copilot", event, none), asks ? undecided : "{}") << none;
        }
    }
}

}  // namespace
}  // namespace quillet::hook
