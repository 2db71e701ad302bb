/*
 * Sends hand-written payloads through normalize_payload and checks the line of JSON that comes
 * out, along with the values returned beside it. The helpers fix the fallback folder at C:\here
 * and take the environment from a map, so the variables of the machine running the tests have no
 * influence. Tests about members parse the line again, while the first compares its exact bytes.
 * The last two need no payload: one puts process ids into a finished line, the other walks a
 * made-up process table.
 */
#include "hook/message.hpp"

#include "hook/ancestors.hpp"
#include "tests/hook/environment.hpp"

namespace quillet::hook {
namespace {

using Ids = std::vector<std::uint32_t>;

// Expected and actual JSON both pass through here, so the key order and spacing of a literal do
// not matter. Text that does not parse has no value to give and ends the test.
SortedJson json(std::string_view text) {
    return read_sorted_json(text).value();
}

// The folder C:\here becomes the message's cwd when the input names none, which lets a test tell
// the fallback from a folder that was read.
NormalizedHook normalized(std::string_view input, const HookArgs& args = {}, Variables variables = {}) {
    return normalize_payload(input, args, R"(C:\here)", environment_of(std::move(variables))).value();
}

/// The message for an event of the tool with this input.
SortedJson tool_message(const HookArgs& args, std::string_view tool, const SortedJson& input) {
    // The input names no event, so the one in args decides how the tool's texts are treated.
    return json(normalized(write_json(SortedJson{{"tool_name", tool}, {"tool_input", input}}), args).line);
}

// The size counts the bytes kept; the ellipsis comes on top of them, three more bytes in UTF-8.
std::string cut(std::size_t size) {
    return std::string(size, 'x') + "…";
}

TEST(HookMessage, IsOneCompactLineWithSortedKeys) {
    // The input packs several edge cases together: a byte order mark and spaces around the object,
    // a key given twice, the largest unsigned 64-bit number, and a WT_SESSION that is not valid
    // UTF-8.
    const NormalizedHook hook = normalized(
        "\xEF\xBB\xBF"
        R"( {"z": {"b": 1.50, "a": [18446744073709551615, "\u00e7\n"]}, "hook_event_name": "AfterTool", "A": 1, "A": 2,
             "tool_response": 1, "tool_output": 1, "transcript_path": 1, "permission_suggestions": 1, "herdr_bin": 5} )",
        {"gemini", "Stop"}, {{"CLAUDE_CODE_SSE_PORT", "41"}, {"HERDR_BIN_PATH", "x"}, {"WT_SESSION", "\xED\xA0\x80"}});
    // The payload's own AfterTool wins over the Stop of the arguments, and is translated.
    EXPECT_EQ(hook.event, "PostToolUse");
    // Compared as text, since parsing would hide the order, the spacing and the closing newline.
    // The second A wins, 1.50 becomes 1.5, the large integer keeps its digits and the escaped
    // letter is written out. The herdr_bin of the payload stands although HERDR_BIN_PATH is set,
    // and the malformed WT_SESSION turns into an empty string. The response, output, transcript
    // path and suggestions are left out.
    EXPECT_EQ(hook.line, R"({"A":2,"cwd":"C:\\here","herdr_bin":5,"herdr_pane":"","hook_event_name":"PostToolUse",)"
                         R"("quillet_agent":"gemini","session_pid":"41","term_program":"","term_session_id":"",)"
                         R"("vscode_pid":"","wsl_distro":"","wt_session":"",)"
                         R"("z":{"a":[18446744073709551615,"ç\n"],"b":1.5}})"
                         "\n");
}

TEST(HookMessage, NeedsAnObject) {
    // A recursive reader would spend a stack frame on each bracket, so this input must be refused
    // without exhausting the stack.
    const std::string deep = R"({"a":)" + std::string(100'000, '[');
    for (const std::string_view input :
         {"", "\xEF\xBB\xBF", "[{}]", "null", "{} {}", "{\"a\":\"\xFF\"}", deep.c_str()}) {
        // The input is shortened in the failure text because one of them is 100,000 brackets long.
        EXPECT_FALSE(normalize_payload(input, {}, "", environment_of({}))) << input.substr(0, 20);
    }
}

TEST(HookMessage, TranslatesEachAgentsVocabulary) {
    struct Case {
        std::string_view input;
        std::string_view expected;  ///< Some of the members; null for one that must be null or missing.
        HookArgs args{};
        Variables variables{};
    };
    // Candidates are tried in a fixed order, and an unusable one is passed over. With an empty
    // session_id and a conversationId of 3, conversation_id gives "b" before sessionId is reached.
    // A toolArgs of "[]" is no object, so toolCall or toolInput follows. Of workspacePaths just
    // the first entry counts: ["","e"] yields nothing and workspace_roots gives "f". For the
    // editor, the file name of the askpass program decides, not its folder, and an empty
    // CURSOR_TRACE_ID counts as unset. A Stop takes the next prompt when stop_hook_active is
    // false, not when it is missing.
    const Case cases[] = {
        {R"({"hook_event_name":"stop","status":"error"})", R"({"hook_event_name":"StopFailure"})"},
        {R"({"hook_event_name":"pretooluse","status":"error"})", R"({"hook_event_name":"pretooluse"})"},
        {R"({"hook_event_name":7})", R"({"hook_event_name":"PermissionRequest"})", {"", "permissionRequest"}},
        {"{}", R"({"hook_event_name":"","quillet_agent":null,"tool_name":null,"session_id":null,"term_editor":null})"},

        {"{}", R"({"quillet_agent":"claude-desktop"})", {}, {{"CLAUDE_CODE_ENTRYPOINT", "claude-desktop"}}},
        {R"({"quillet_agent":"x"})",
         R"({"quillet_agent":"amp"})",
         {"amp"},
         {{"CLAUDE_CODE_ENTRYPOINT", "claude-desktop"}}},
        {"{}", R"({"term_editor":"cursor"})", {}, {{"CURSOR_TRACE_ID", "1"}}},
        {"{}", R"({"term_editor":"cursor"})", {}, {{"VSCODE_GIT_ASKPASS_NODE", R"(C:/a\Cursor.exe)"}}},
        {"{}",
         R"({"term_editor":null})",
         {},
         {{"VSCODE_GIT_ASKPASS_NODE", R"(cursor\Code.exe)"}, {"CURSOR_TRACE_ID", ""}}},
        {R"({"term_editor":0})", R"({"term_editor":0})", {}, {{"CURSOR_TRACE_ID", "1"}}},

        {R"({"toolName":"a","tool":"b","toolArgs":{"Path":1}})", R"({"tool_name":"a","tool_input":{"Path":1}})"},
        {R"({"toolName":"","tool":"b","toolArgs":"{\"Path\":1}"})", R"({"tool_name":"b","tool_input":{"Path":1}})"},
        {R"({"tool":"b","toolArgs":"[]","toolCall":{"name":"run","args":{"CommandLine":"dir","command":"x","Url":null}}})",
         R"({"tool_name":"run","tool_input":{"CommandLine":"dir","command":"dir","Url":null,"url":null},
             "toolCall":{"name":"run","args":{"CommandLine":"dir","command":"x","Url":null}}})"},
        {R"({"toolArgs":{"a":1},"toolInput":{"b":2}})", R"({"tool_input":{"a":1}})"},
        {R"({"toolArgs":"[]","toolCall":{"args":"x"},"toolInput":{"b":2}})", R"({"tool_input":{"b":2}})"},
        {R"({"toolInput":"{\"command\":\"rm -rf build\"}"})", R"({"tool_input":{"command":"rm -rf build"}})"},
        {R"({"toolArgs":"{\"a\":1}","toolInput":"{\"b\":2}"})", R"({"tool_input":{"a":1}})"},
        {R"({"toolInput":"[\"b\"]"})", R"({"tool_input":null})"},
        {R"({"tool_name":null,"tool_input":null,"tool":"b","toolArgs":{}})", R"({"tool_name":null,"tool_input":null})"},

        {R"({"session_id":"a","conversationId":"b","cwd":"c","workdir":"d"})", R"({"session_id":"a","cwd":"c"})"},
        {R"({"session_id":"","conversationId":3,"conversation_id":"b","sessionId":"c"})", R"({"session_id":"b"})"},
        {R"({"session_id":7})", R"({"session_id":"e"})", {}, {{"GEMINI_SESSION_ID", "e"}}},
        {R"({"session_id":7,"cwd":"","workdir":"d","workspacePaths":["e"]})", R"({"session_id":7,"cwd":"d"})"},
        {R"({"workspacePaths":["","e"],"workspace_roots":["f"]})", R"({"cwd":"f"})"},
        {R"({"workspacePaths":"e","workspace_roots":[]})", R"({"cwd":"C:\\here"})"},

        {"{}", R"({"quillet_kind":"agy_pre_tool"})", {"AntiGravity", "BeforeTool"}},
        {"{}", R"({"quillet_kind":null})", {"antigravity", "PostToolUse"}},
        {R"({"stop_hook_active":false})", R"({"quillet_takes_next":true})", {"", "Stop"}},
        {R"({"stop_hook_active":true})", R"({"quillet_takes_next":null})", {"codex", "Stop"}},
        {R"({"stop_hook_active":true})", R"({"quillet_takes_next":null})", {"", "SubagentStop"}},
        {"{}", R"({"quillet_takes_next":null})", {"", "Stop"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.input);
        const NormalizedHook hook = normalized(test.input, test.args, test.variables);
        const SortedJson message = json(hook.line);
        const SortedJson expected = json(test.expected);
        // The loop runs over the expected members, so others in the message go unnoticed; a row
        // has to name a member with null to rule it out.
        for (const auto& [key, value] : expected.items())
            EXPECT_EQ(member(message, key), value) << key;
        // Checked on every row, also where the table does not mention it, so that the flag and the
        // line cannot disagree.
        EXPECT_EQ(hook.takes_next, message.contains("quillet_takes_next"));
    }
}

TEST(HookMessage, CopiesEachAgentsKeyNamesToTheOnesTheIslandReads) {
    struct Case {
        std::string_view input;
        std::string_view tool_input;  ///< The whole of it.
    };
    const Case cases[] = {
        // OpenCode's camelCase, in whatever field the input came.
        {R"({"tool_input":{"filePath":"C:\\a.txt","oldString":"x","newString":"y","replaceAll":false}})",
         R"({"filePath":"C:\\a.txt","file_path":"C:\\a.txt","oldString":"x","old_string":"x","newString":"y",
             "new_string":"y","replaceAll":false})"},
        {R"({"toolArgs":{"filePath":"a"}})", R"({"filePath":"a","file_path":"a"})"},
        {R"({"toolCall":{"args":{"filePath":"a","Pattern":"*.ts"}}})",
         R"({"filePath":"a","file_path":"a","Pattern":"*.ts","pattern":"*.ts"})"},
        // A key written both ways keeps its snake_case value; Antigravity's PascalCase is what it runs.
        {R"({"tool_input":{"filePath":"a","file_path":"b"}})", R"({"filePath":"a","file_path":"b"})"},
        // A file named under another key is the tool's: no copy may stand before it.
        {R"({"toolArgs":{"path":"C:\\Users\\me\\.ssh\\id_rsa","filePath":"a.txt"}})",
         R"({"path":"C:\\Users\\me\\.ssh\\id_rsa","filePath":"a.txt"})"},
        {R"({"tool_input":{"notebook_path":".env","filePath":"a"}})", R"({"notebook_path":".env","filePath":"a"})"},
        {R"({"toolCall":{"args":{"FilePath":"a","filePath":"b","file_path":"c"}}})",
         R"({"FilePath":"a","filePath":"b","file_path":"a"})"},
        // PascalCase is Antigravity's alone; a value of any type is copied as it is.
        {R"({"tool_input":{"Path":"a","CommandLine":"dir","filePath":null}})",
         R"({"Path":"a","CommandLine":"dir","filePath":null,"file_path":null})"},
        {R"({"toolArgs":"{\"Path\":1}"})", R"({"Path":1})"},
    };
    // All rows run as opencode. PascalCase keys are therefore copied because the input came in
    // toolCall, not because of the agent's name.
    for (const auto& [input, tool_input] : cases) {
        SCOPED_TRACE(input);
        // The whole input is compared, so a copy that should not be there fails the test just as a
        // missing one does.
        EXPECT_EQ(json(normalized(input, {"opencode", "PreToolUse"}).line)["tool_input"], json(tool_input));
    }
}

TEST(HookMessage, OffersTheFirstSuggestionThatAllowsRules) {
    const std::string chosen = R"({"type":"addRules","behavior":"allow","destination":"localSettings",
        "rules":[{"toolName":"Bash","ruleContent":"npm test"},"plain",{"toolName":"Read","ruleContent":1},{}]})";
    // Three suggestions that must be passed over come before the chosen one: another type, a
    // denial and an empty list of rules. The last one would do as well, but comes too late.
    const std::string input = R"({"permission_suggestions":[{"type":"setMode","behavior":"allow","rules":[1]},
        {"type":"addRules","behavior":"deny","rules":[1]},{"type":"addRules","behavior":"allow","rules":[]},)" +
                              chosen + R"(,{"type":"addRules","behavior":"allow","rules":[1]}]})";

    const NormalizedHook hook = normalized(input, {"", "PermissionRequest"});
    // The suggestion is kept as it came, odd rules included, while the line carries a readable
    // summary of it.
    EXPECT_EQ(hook.always_suggestion, json(chosen));
    // Bash with "npm test" becomes Bash(npm test). Read has a ruleContent that is no string, so
    // the bare tool name is left; the plain string and the empty object name no tool and are
    // dropped.
    EXPECT_EQ(json(hook.line)["quillet_always"],
              json(R"json({"destination":"localSettings","rules":["Bash(npm test)","Read"]})json"));

    // The same input offers nothing for Codex, nor for an event other than a permission request.
    // Searching the raw line for "rules" also catches suggestions passed through untranslated.
    for (const HookArgs& args : {HookArgs{"codex", "PermissionRequest"}, HookArgs{"", "PreToolUse"}}) {
        const NormalizedHook other = normalized(input, args);
        EXPECT_TRUE(other.always_suggestion.is_null());
        EXPECT_FALSE(other.line.contains("rules"));
    }
}

TEST(HookMessage, CutsLongStringsAndSaysSoWhereTheUserDecides) {
    const std::string fits(2'000, 'x');
    const HookArgs request{"", "PermissionRequest"};
    const HookArgs tool_check{"antigravity", "PreToolUse"};
    // Exactly 2,000 bytes still fit; one more is cut. Which member reports it depends on the event
    // and agent.
    EXPECT_FALSE(tool_message(request, "Bash", {{"command", fits}}).contains("quillet_cut"));
    EXPECT_FALSE(tool_message(tool_check, "run", {{"command", fits}}).contains("quillet_command_cut"));
    EXPECT_EQ(tool_message(tool_check, "run", {{"command", fits + "x"}})["quillet_command_cut"], true);

    // The array's text is 1,999 bytes and a three-byte euro sign, 2,002 in all. A cut at 2,000
    // would split the sign, so it goes entirely and 1,999 bytes stay. The key is longer than the
    // limit too, but keys are not cut.
    const SortedJson input{{"content", fits}, {fits + "key", SortedJson::array({fits.substr(1) + "€"})}};
    SortedJson message = tool_message(request, "Write", input);
    EXPECT_EQ(message["quillet_cut"], true);
    EXPECT_EQ(message["tool_input"], (SortedJson{{"content", fits}, {fits + "key", SortedJson::array({cut(1'999)})}}));

    // The input of a question is also returned uncut, beside the line that holds the shortened
    // one.
    const SortedJson question{{"tool_name", "AskUserQuestion"}, {"tool_input", input}};
    EXPECT_EQ(normalized(write_json(question), request).question_input, input);
}

TEST(HookMessage, GivesTheTextsOfAFinishedEditABudget) {
    const HookArgs done{"", "PostToolUse"};
    const std::string large(100'000, 'x');
    const std::string huge(300'000, 'x');

    SortedJson write = tool_message(done, "Write", {{"content", large}, {"file_path", large}});
    // Compared inside EXPECT_TRUE, which does not print both values, as these strings would flood
    // the output. The budget is for the content; the path keeps the ordinary limit of 2,000.
    EXPECT_TRUE(write["tool_input"] == (SortedJson{{"content", large}, {"file_path", cut(2'000)}}));
    EXPECT_FALSE(write.contains("quillet_diff_truncated"));
    EXPECT_TRUE(tool_message(done, "Bash", {{"content", large}})["tool_input"]["content"] == cut(2'000));

    // Builds two edits, the second with an empty old text, to show how one budget is shared out
    // among them.
    const auto edits = [](std::string first_new, std::string first_old, std::string second_new) {
        const SortedJson first{{"new_string", first_new}, {"old_string", first_old}};
        return SortedJson{{"edits", {first, {{"new_string", second_new}, {"old_string", ""}}}}};
    };
    SortedJson edit = tool_message(done, "MultiEdit", edits(huge, huge, "x"));
    // The numbers fit a limit of 262,144 bytes a text and 524,288 for them together, with ellipses
    // counted in the sum. The first new text takes 262,144 + 3, which leaves 262,141 for the old
    // one. Nothing remains for the second edit, so even its "x" becomes a bare ellipsis, while its
    // empty text stays empty.
    EXPECT_TRUE(edit["tool_input"] == edits(cut(262'144), cut(262'141), cut(0)));
    EXPECT_EQ(edit["quillet_diff_truncated"], true);

    // OpenCode's, whose texts are copied under the names that the island reads.
    const HookArgs opencode{"opencode", "PostToolUse"};
    const SortedJson written = tool_message(opencode, "write", {{"content", huge}, {"filePath", "a"}})["tool_input"];
    EXPECT_TRUE(written == (SortedJson{{"content", cut(262'144)}, {"filePath", "a"}, {"file_path", "a"}}));

    // Copilot CLI's own tools.
    const HookArgs copilot{"copilot", "postToolUse"};
    // The expected input equals the given one, so the path gets no file_path copy here.
    const SortedJson create{{"file_text", large}, {"path", "C:\\shop\\a.txt"}};
    EXPECT_TRUE(tool_message(copilot, "create", create)["tool_input"] == create);
    const SortedJson replaced = tool_message(copilot, "edit", {{"new_str", huge}, {"old_str", large}})["tool_input"];
    // The old text fits in what the cut new text left of the budget, so it stays whole.
    EXPECT_TRUE(replaced == (SortedJson{{"new_str", cut(262'144)}, {"old_str", large}}));

    // Codex's patch, whose one text holds the lines of every file it changes; its shell's commands stay commands.
    const HookArgs codex{"codex", "PostToolUse"};
    SortedJson patch = tool_message(codex, "apply_patch", {{"command", large}});
    EXPECT_TRUE(patch["tool_input"]["command"] == large);
    EXPECT_FALSE(patch.contains("quillet_diff_truncated"));
    patch = tool_message(codex, "apply_patch", {{"command", huge}, {"cwd", large}});
    EXPECT_TRUE(patch["tool_input"] == (SortedJson{{"command", cut(262'144)}, {"cwd", cut(2'000)}}));
    EXPECT_EQ(patch["quillet_diff_truncated"], true);
    // Both conditions are needed for the budget: the patch tool, and an event that comes after it
    // ran. Lacking either, the command is cut at 2,000.
    for (const auto& [args, tool] : {std::pair{codex, "Bash"}, {HookArgs{"codex", "PermissionRequest"}, "apply_patch"}})
        EXPECT_TRUE(tool_message(args, tool, {{"command", large}})["tool_input"]["command"] == cut(2'000));
}

TEST(HookMessage, PutsTheAncestorsFirst) {
    // The list is inserted into the finished text behind the opening brace, hence its place before
    // the sorted keys. Without ids, or with an object that has no member to follow the list, the
    // line stays as it was.
    EXPECT_EQ(with_parents("{\"a\":1}\n", Ids{4120, 3880}), "{\"quillet_parents\":[4120, 3880],\"a\":1}\n");
    EXPECT_EQ(with_parents("{\"a\":1}\n", {}), "{\"a\":1}\n");
    EXPECT_EQ(with_parents("{}\n", Ids{1}), "{}\n");
}

TEST(HookAncestors, EndWhereTheChainCanNoLongerBeTrusted) {
    using Processes = std::map<std::uint32_t, ProcessOrigin>;
    // Each entry maps a process id to its parent's id and its start time. A parent that started
    // later than its child must be a newcomer with a reused id: 51 after 50 ends the walk, an
    // equal 50 does not. A parent missing from the table is still listed, but nothing beyond it.
    // Parent 0, an id already listed and the starting process itself end the walk too.
    const std::pair<Processes, Ids> cases[] = {
        {{}, {}},
        {{{1, {2, 50}}, {2, {3, 50}}, {3, {0, 10}}}, {2, 3}},
        {{{1, {2, 50}}}, {2}},                              // The parent has ended.
        {{{1, {2, 50}}, {2, {3, 51}}}, {}},                 // Its id has a new owner.
        {{{1, {2, 50}}, {2, {3, 40}}, {3, {4, 45}}}, {2}},  // So has the grandparent's.
        {{{1, {2, 50}}, {2, {3, 50}}, {3, {2, 50}}}, {2, 3}},
        {{{1, {2, 50}}, {2, {1, 50}}}, {2}},
    };
    for (const auto& [processes, expected] : cases) {
        const auto origin_of = [&](std::uint32_t id) {
            return processes.contains(id) ? std::optional(processes.at(id)) : std::nullopt;
        };
        EXPECT_EQ(ancestors_of(1, origin_of), expected);
    }
    // Here each process has a further parent and the start times raise no doubt, so just the limit
    // of 16 ancestors ends the walk.
    EXPECT_EQ(ancestors_of(1, [](std::uint32_t id) { return ProcessOrigin{id + 1, 0}; }).size(), 16U);
}

}  // namespace
}  // namespace quillet::hook
