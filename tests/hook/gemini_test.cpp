// What Gemini CLI 0.72.0 hands each of its hooks, as the real agent showed them: the payloads keep its keys, shapes and
// order, with folders and texts of a Windows user's. They keep its forms right without the agent at hand.
#include <string>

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
    std::string_view event;     ///< As the installed hook names it on the command line.
    std::string_view theirs;    ///< Gemini CLI's own name of the event, in the payload.
    std::string_view time;      ///< The seconds of its timestamp.
    std::string_view members;   ///< The payload's members after those that every payload begins with.
    std::string_view expected;  ///< Some members of the message; null for one that must be missing.
};

/// What the agent wrote to the hook's standard input: the session, its transcript, the folder, the event and the time.
std::string payload_of(const Recorded& recorded) {
    return fmt::format(R"({{"session_id":"a7823e03-a53d-474a-a1d9-9ff310a3edca",)"
                       R"("transcript_path":"C:\\Users\\me\\.gemini\\tmp\\shop\\chats\\session-a7823e03.jsonl",)"
                       R"("cwd":"C:\\Users\\me\\shop","hook_event_name":"{}","timestamp":"2026-12-30T16:12:{}Z",{}}})",
                       recorded.theirs, recorded.time, recorded.members);
}

constexpr Recorded kRecorded[] = {
    {"SessionStart", "SessionStart", "06.055", R"("source":"startup")",
     R"({"hook_event_name":"SessionStart","session_id":"a7823e03-a53d-474a-a1d9-9ff310a3edca",)"
     R"("quillet_agent":"gemini","transcript_path":null})"},
    {"UserPromptSubmit", "BeforeAgent", "06.073", R"("prompt":"Make the marker file.")",
     R"({"hook_event_name":"UserPromptSubmit","prompt":"Make the marker file."})"},
    {"PreToolUse", "BeforeTool", "21.025",
     R"("tool_name":"read_file","tool_input":{"file_path":"C:\\Users\\me\\shop\\notes.txt"})",
     R"({"hook_event_name":"PreToolUse","tool_name":"read_file",)"
     R"("tool_input":{"file_path":"C:\\Users\\me\\shop\\notes.txt"}})"},
    // Once a tool has run, its arguments come again beside what it answered the model.
    {"PostToolUse", "AfterTool", "21.088",
     R"("tool_name":"write_file","tool_input":{"file_path":"C:\\Users\\me\\shop\\new.txt","content":"hello\nworld\n"},)"
     R"("tool_response":{"llmContent":"Successfully created and wrote to new file: C:\\Users\\me\\shop\\new.txt.",)"
     R"("returnDisplay":{"fileDiff":"Index: new.txt\n===================================================================\n)"
     R"(--- new.txt\tOriginal\n+++ new.txt\tWritten\n@@ -0,0 +1,2 @@\n+hello\n+world\n","fileName":"new.txt",)"
     R"("filePath":"C:\\Users\\me\\shop\\new.txt","originalContent":"","newContent":"hello\nworld\n",)"
     R"("isNewFile":true,"isBuildFile":false}})",
     R"({"hook_event_name":"PostToolUse","tool_name":"write_file",)"
     R"("tool_input":{"file_path":"C:\\Users\\me\\shop\\new.txt","content":"hello\nworld\n"},"tool_response":null})"},
    {"PostToolUse", "AfterTool", "21.130",
     R"("tool_name":"replace","tool_input":{"file_path":"C:\\Users\\me\\shop\\notes.txt","old_string":"two",)"
     R"("new_string":"2\nzwei","instruction":"Spell two out"},"tool_response":{"llmContent":)"
     R"("Successfully modified file: C:\\Users\\me\\shop\\notes.txt (1 replacements).","returnDisplay":{)"
     R"("fileDiff":"Index: notes.txt\n===================================================================\n)"
     R"(--- notes.txt\tCurrent\n+++ notes.txt\tProposed\n@@ -1,3 +1,4 @@\n one\n-two\n+2\n+zwei\n three\n",)"
     R"("fileName":"notes.txt","isNewFile":false}})",
     R"({"hook_event_name":"PostToolUse","tool_name":"replace","tool_input":{"file_path":"C:\\Users\\me\\shop\\notes.txt",)"
     R"("old_string":"two","new_string":"2\nzwei","instruction":"Spell two out"}})"},
    // A tool that failed still comes as AfterTool, with what went wrong in its response: a failure, whose message is
    // all that stays of the response.
    {"PostToolUse", "AfterTool", "21.142",
     R"("tool_name":"read_file","tool_input":{"file_path":"C:\\Users\\me\\shop\\gone.txt"},)"
     R"("tool_response":{"llmContent":"Could not read file because no file was found at the specified path.",)"
     R"("returnDisplay":"File not found.","error":{"message":"File not found: C:\\Users\\me\\shop\\gone.txt",)"
     R"("type":"file_not_found"}})",
     R"({"hook_event_name":"PostToolUseFailure","tool_name":"read_file",)"
     R"("error":"File not found: C:\\Users\\me\\shop\\gone.txt","tool_response":null})"},
    {"PostToolUse", "AfterTool", "21.149",
     R"("tool_name":"replace","tool_input":{"file_path":"C:\\Users\\me\\shop\\notes.txt","old_string":"four",)"
     R"("new_string":"4","instruction":"Digits"},"tool_response":{"llmContent":"Could not find an exact match for )"
     R"('old_string' in 'C:\\Users\\me\\shop\\notes.txt'.","returnDisplay":"Error: Could not find an exact )"
     R"(match for old_string in 'C:\\Users\\me\\shop\\notes.txt'.","error":{"message":"Could not find an exact )"
     R"(match for 'old_string' in 'C:\\Users\\me\\shop\\notes.txt'.","type":"edit_no_occurrence_found"}})",
     R"({"hook_event_name":"PostToolUseFailure","tool_name":"replace","tool_response":null,)"
     R"("error":"Could not find an exact match for 'old_string' in 'C:\\Users\\me\\shop\\notes.txt'."})"},
    {"PreToolUse", "BeforeTool", "21.155",
     R"("tool_name":"list_directory","tool_input":{"dir_path":"C:\\Users\\me\\shop"})",
     R"({"hook_event_name":"PreToolUse","tool_name":"list_directory","tool_input":{"dir_path":"C:\\Users\\me\\shop"}})"},
    // Its URLs are inside the prompt.
    {"PreToolUse", "BeforeTool", "21.315",
     R"("tool_name":"web_fetch","tool_input":{"prompt":"Summarise https://example.test/page please"})",
     R"({"hook_event_name":"PreToolUse","tool_name":"web_fetch",)"
     R"("tool_input":{"prompt":"Summarise https://example.test/page please"}})"},
    {"PostToolUse", "AfterTool", "21.335",
     R"("tool_name":"web_fetch","tool_input":{"prompt":"Summarise https://example.test/page please"},)"
     R"("tool_response":{"llmContent":"Error: All requested URLs were skipped: [Blocked Host] https://example.test/page",)"
     R"("returnDisplay":"Error: All requested URLs were skipped","error":{"message":"All requested URLs were skipped",)"
     R"("type":"web_fetch_processing_error"}})",
     R"({"hook_event_name":"PostToolUseFailure","tool_name":"web_fetch","error":"All requested URLs were skipped",)"
     R"("tool_response":null})"},
    {"PreToolUse", "BeforeTool", "21.406",
     R"("tool_name":"run_shell_command","tool_input":{"command":"type nul > marker","description":"Make the marker file"})",
     R"({"hook_event_name":"PreToolUse","tool_name":"run_shell_command",)"
     R"("tool_input":{"command":"type nul > marker","description":"Make the marker file"}})"},
    // Its answer is "prompt_response"; its "stop_hook_active" does not make it take notes.
    {"Stop", "AfterAgent", "21.470",
     R"("prompt":"Make the marker file.","prompt_response":"The marker is done.","stop_hook_active":false)",
     R"({"hook_event_name":"Stop","prompt_response":"The marker is done.","quillet_takes_next":null})"},
    {"SessionEnd", "SessionEnd", "21.481", R"("reason":"exit")", R"({"hook_event_name":"SessionEnd","reason":"exit"})"},
};

NormalizedHook normalized(std::string_view payload, std::string_view event) {
    return normalize_payload(payload, {"gemini", std::string(event)}, "", environment_of({})).value();
}

TEST(GeminiHooks, EachRecordedEventReachesTheIslandInItsVocabulary) {
    for (const Recorded& recorded : kRecorded) {
        SCOPED_TRACE(payload_of(recorded));
        const NormalizedHook hook = normalized(payload_of(recorded), recorded.event);
        EXPECT_FALSE(hook.takes_next);
        const SortedJson message = json(hook.line);
        EXPECT_EQ(text_at(message, "cwd"), R"(C:\Users\me\shop)");
        EXPECT_EQ(hook.event, text_at(message, "hook_event_name"));
        const SortedJson expected = json(recorded.expected);
        for (const auto& [key, value] : expected.items())
            EXPECT_EQ(member(message, key), value) << key;
        // It waits for every hook, and takes an empty object for "go on".
        EXPECT_EQ(build_reply("gemini", hook.event, ""), "{}");
    }
}

TEST(GeminiHooks, AFinishedWriteKeepsItsContentWithinTheDiffBudget) {
    // So that the island counts all of a long file's lines, as it does for Claude Code's Write. Before it runs, the
    // content is cut as any other text.
    const std::string content(5000, 'a');
    const auto content_of = [&](std::string_view theirs, std::string_view event) {
        const std::string members =
            R"("tool_name":"write_file","tool_input":{"file_path":"C:\\Users\\me\\shop\\a.txt",)"
            R"("content":")" +
            content + R"("})";
        const SortedJson message = json(normalized(payload_of({event, theirs, "21.088", members, ""}), event).line);
        EXPECT_FALSE(message.contains("quillet_diff_truncated"));
        return std::string(text_at(member(message, "tool_input"), "content"));
    };
    EXPECT_EQ(content_of("AfterTool", "PostToolUse"), content);
    EXPECT_EQ(content_of("BeforeTool", "PreToolUse"), content.substr(0, 2000) + "…");
}

TEST(GeminiHooks, AFailedToolCarriesOnlyWhatWentWrongOfItsResponse) {
    // The response of a read holds the whole file; the error is a text like any other.
    const std::string file(5000, 'f');
    const std::string long_message(3000, 'm');
    const struct {
        std::string error;
        std::string_view event;
        std::string said;
    } cases[] = {
        {R"({"message":")" + long_message + R"(","type":"file_too_large"})", "PostToolUseFailure",
         long_message.substr(0, 2000) + "…"},
        {R"({"type":"file_not_found"})", "PostToolUseFailure", "file_not_found"},
        {R"({})", "PostToolUseFailure", ""},
        {R"("Not allowed")", "PostToolUseFailure", "Not allowed"},
        {"null", "PostToolUse", ""},
        {R"("")", "PostToolUse", ""},
    };
    for (const auto& [error, event, said] : cases) {
        SCOPED_TRACE(error);
        const std::string members = R"("tool_name":"read_file","tool_input":{"file_path":"C:\\Users\\me\\a.txt"},)"
                                    R"("tool_response":{"llmContent":")" +
                                    file + R"(","error":)" + error + "}";
        const NormalizedHook hook = normalized(payload_of({"PostToolUse", "AfterTool", "21.142", members, ""}), "");
        EXPECT_EQ(hook.event, event);
        const SortedJson message = json(hook.line);
        EXPECT_EQ(text_at(message, "hook_event_name"), event);
        EXPECT_FALSE(message.contains("tool_response"));
        EXPECT_EQ(hook.line.find("fff"), std::string::npos);
        EXPECT_EQ(message.contains("error"), event == "PostToolUseFailure");
        EXPECT_EQ(text_at(message, "error"), said);
    }
}

}  // namespace
}  // namespace quillet::hook
