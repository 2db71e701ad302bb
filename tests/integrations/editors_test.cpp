/*
 * Checks the editors that connect agents to the hook helper and disconnect them again. An editor
 * is a function from a file's present content, or none, to its next content or an error, so
 * everything here runs on strings without a disk. The tests cover command quoting, the shape
 * written for each agent, the care taken with the user's own entries, the input that is refused,
 * and how a written file is later judged current, outdated or not connected.
 */
#include <gmock/gmock.h>

#include "app/integrations/agents.hpp"
#include "app/integrations/claude_settings.hpp"
#include "app/integrations/hook_command.hpp"
#include "base/text.hpp"

namespace quillet::integrations {
namespace {

using testing::HasSubstr;

const Translator kEnglish;
const Path kHelper(R"(C:\u\quillet-hook.exe)");

// Only USERPROFILE is set; any other variable is reported as missing. The home is captured by
// value, so the lookup may outlive the argument.
Folders profile(std::string home) {
    return Folders([home](std::string_view name) { return name == "USERPROFILE" ? Content(home) : std::nullopt; });
}

Agent agent(std::string_view id) {
    return parse_agent_id(id, kEnglish).value();
}

// Claude's hooks and the status line ("limits") have editors of their own that take the helper's
// path. For the other ids the path follows from the home folder, and only the first edit of the
// plan is used.
Editor editor(std::string_view id, bool install, std::string home = R"(C:\u)") {
    if (id == "claude") return claude_hooks_editor(kHelper, install, kEnglish);
    if (id == "limits") return status_line_editor(kHelper, install, std::nullopt, kEnglish);
    return plan_agent(agent(id), install, profile(home), kEnglish).front().editor;
}

// Works only where a file is left afterwards: next.value() throws on a removal, so tests that
// expect one call editor directly.
Json edited(std::string_view id, bool install, const Content& content = std::nullopt) {
    return read_json(editor(id, install)(content).value().next.value()).value();
}

// Returns "" when the editor accepts the content.
std::string refusal(std::string_view id, bool install, const std::string& content) {
    const auto result = editor(id, install)(content);
    return result ? "" : result.error().text;
}

TEST(HookCommand, NoProfileNameChangesTheCommand) {
    // The path holds both kinds of apostrophe, a dollar sign and backticks. Bash gets forward
    // slashes and a backslash before $ and the backticks. PowerShell takes U+2019 for a single
    // quote too, so both apostrophes are doubled.
    const Path odd("C:\\O'B\u2019 $(x)`y`\\h.exe");
    EXPECT_EQ(quote_command(odd, QuoteStyle::bash, "A"), "\"C:/O'B\u2019 \\$(x)\\`y\\`/h.exe\" A");
    EXPECT_EQ(quote_command(odd, QuoteStyle::powershell, "A"), "& 'C:\\O''B\u2019\u2019 $(x)`y`\\h.exe' A");
    // Plain style adds quotes only where the path needs them, here for the blank; the next path
    // has none and stays bare.
    EXPECT_EQ(quote_command(Path(R"(C:\a b\h.exe)"), QuoteStyle::plain, "A"), R"("C:\a b\h.exe" A)");
    EXPECT_EQ(quote_command(Path(R"(C:\a_1\h-h.exe)"), QuoteStyle::plain, "A"), R"(C:\a_1\h-h.exe A)");
}

TEST(Editors, WriteEachAgentsOwnShape) {
    // In expected, @ stands for the helper's path under the home folder, with its backslashes
    // escaped for JSON. events is the number of events under the first key of the file.
    const struct {
        const char *id, *where, *expected;
        std::size_t events;
    } cases[] = {
        {"claude", "/hooks/PermissionRequest",
         R"([{"hooks":[{"type":"command","command":"\"C:/u/quillet-hook.exe\" PermissionRequest","timeout":14430}]}])",
         12},
        {"gemini", "/hooks/BeforeTool",
         R"([{"matcher":"*","hooks":[{"type":"command","command":"& '@' --agent gemini PreToolUse","timeout":5000}]}])",
         6},
        {"antigravity", "/quillet/PreToolUse",
         R"([{"matcher":"*","hooks":[{"type":"command","command":"@ --agent antigravity PreToolUse","timeout":120}]}])",
         5},
        {"antigravity", "/quillet/Stop", R"([{"type":"command","command":"@ --agent antigravity Stop","timeout":10}])",
         5},
        {"cursor", "/hooks/stop", R"([{"command":"@ --agent cursor"}])", 7},
        {"codex", "/hooks/Interrupt", R"([{"hooks":[{"type":"command","command":"@ --agent codex","timeout":3}]}])",
         10},
        {"codex", "/hooks/PermissionRequest",
         R"j([{"hooks":[{"type":"command","command":"@ --agent codex","timeout":120,"statusMessage":"Waiting for your answer in the island (Quillet)"}]}])j",
         10},
        {"copilot", "/hooks/sessionEnd",
         R"([{"type":"command","bash":"\"C:/u/.quillet/bin/quillet-hook.exe\" --agent copilot sessionEnd","timeoutSec":3,"powershell":"& '@' --agent copilot sessionEnd"}])",
         9},
        {"copilot", "/hooks/postToolUseFailure",
         R"([{"type":"command","bash":"\"C:/u/.quillet/bin/quillet-hook.exe\" --agent copilot postToolUseFailure","timeoutSec":10,"powershell":"& '@' --agent copilot postToolUseFailure"}])",
         9},
        {"muse", "/hooks/PermissionRequest",
         R"([{"matcher":"*","hooks":[{"type":"command","command":"@ --agent muse PermissionRequest","timeout":120000}]}])",
         7},
    };
    for (const auto& [id, where, expected, events] : cases) {
        const Json root = edited(id, true);
        EXPECT_EQ(write_json(root.at(Json::json_pointer(where))),
                  replace_all(expected, "@", R"(C:\\u\\.quillet\\bin\\quillet-hook.exe)"));
        // front() is the object that holds the events only because Json keeps insertion order and
        // a version key is written after it.
        EXPECT_EQ(root.front().size(), events) << id;
        // Connecting a second time must replace our entries, not add to them.
        EXPECT_EQ(edited(id, true, write_json(root)), root) << id;
    }
}

TEST(Editors, KeepEachAgentsVersionKey) {
    // A byte order mark with nothing but blanks counts as a new file and gets the version key; a
    // file that already has content doesn't.
    EXPECT_EQ(edited("muse", true, "\xEF\xBB\xBF \r\n").at("schema_version"), 1);
    EXPECT_FALSE(edited("muse", true, R"({"a":1})").contains("schema_version"));
    // Cursor's version is added only if missing, while Copilot's is set to 1 even over a 2.
    EXPECT_EQ(edited("cursor", true).at("version"), 1);
    EXPECT_EQ(edited("cursor", true, R"({"version":2})").at("version"), 2);
    EXPECT_EQ(edited("copilot", true, R"({"version":2})").at("version"), 1);

    // Copilot's file is removed once nothing but our content was in it. With a hook of the user's
    // it stays, version included. Claude's settings are never removed here, and a missing file
    // becomes an empty object.
    EXPECT_EQ(editor("copilot", false)(write_json(edited("copilot", true)))->next, std::nullopt);
    const std::string shared = R"({"hooks":{"sessionEnd":[{"bash":"mine"}]},"version":1})";
    EXPECT_EQ(write_json(edited("copilot", false, write_json(edited("copilot", true, shared)))), shared);
    EXPECT_EQ(editor("claude", false)(std::nullopt)->next, "{}\n");
}

TEST(Editors, ConnectCopilotOverAConnectionWrittenBeforeItToldOfFailures) {
    const Json mine = read_json(R"({"type":"command","bash":"notify-send failed"})").value();
    // Rebuilds the older state from today's output: the failure event is taken out, and a hook of
    // the user's is placed after ours in one event and before ours in another.
    Json older = edited("copilot", true);
    older["hooks"].erase("postToolUseFailure");
    older["hooks"]["postToolUse"].push_back(mine);
    older["hooks"]["notification"].insert(older["hooks"]["notification"].begin(), mine);

    Json current = edited("copilot", true, write_json(older));
    const Json ours = edited("copilot", true).at("hooks").at("postToolUseFailure");
    EXPECT_EQ(current["hooks"]["postToolUseFailure"], ours);
    // This hook stood behind ours and is now first, because our old entry is taken out and the new
    // one appended at the end.
    EXPECT_EQ(current["hooks"]["postToolUse"].front(), mine);
    EXPECT_EQ(current["hooks"]["notification"].front(), mine);

    // The user's own hook under the event stays before ours, and after removal alone.
    current["hooks"]["postToolUseFailure"] = Json::array({mine});
    current = edited("copilot", true, write_json(current));
    EXPECT_EQ(current["hooks"]["postToolUseFailure"], Json::array({mine, ours.front()}));
    // Events that held only our entries disappear. postToolUseFailure comes last because it was
    // erased above and added again.
    EXPECT_EQ(write_json(edited("copilot", false, write_json(current))),
              replace_all(R"({"hooks":{"postToolUse":[@],"notification":[@],"postToolUseFailure":[@]},"version":1})",
                          "@", write_json(mine)));
}

TEST(Editors, TakeOnlyOurEntriesFromASharedGroup) {
    // Stop mixes a bare number, a group shared by our command and the user's, and a group that was
    // empty from the start. Odd holds only our command, and "n" isn't a list at all.
    const std::string file =
        R"({"z":1,"hooks":{"Odd":[{"hooks":[{"command":"quillet-hook --agent codex"}]}],"Stop":[7,)"
        R"({"matcher":"x","hooks":[{"command":"old/quillet-hook --agent codex"},{"command":"mine"}]},)"
        R"({"hooks":[]}],"n":1},"a":2})";
    // What must remain of Stop: the shared group loses just our command, and the empty group stays
    // because it wasn't our removal that emptied it.
    const std::string users = R"(7,{"matcher":"x","hooks":[{"command":"mine"}]},{"hooks":[]})";
    for (const char* id : {"claude", "codex"}) {
        const Json updated = edited(id, true, file);
        EXPECT_THAT(write_json(updated), HasSubstr(R"("Stop":[)" + users + R"(,{"hooks":[{"type")")) << id;
        // Connecting leaves the key Odd in place; disconnecting drops it, as nothing of the user's
        // is left under it.
        EXPECT_TRUE(updated.at("hooks").contains("Odd"));
        EXPECT_EQ(write_json(edited(id, false, write_json(updated))),
                  R"({"z":1,"hooks":{"Stop":[)" + users + R"(],"n":1},"a":2})");
    }
    // Muse doesn't regard an entry written for codex as its own, so the file comes back byte for
    // byte.
    EXPECT_EQ(write_json(edited("muse", false, file)), file);
}

TEST(Editors, RefuseWhatTheyCannotKeep) {
    // A file is rewritten as a whole, so anything that parsing would alter must be refused, on
    // disconnecting too. 18446744073709551617 is 2^64 + 1, beyond an unsigned 64-bit integer;
    // -9223372036854775809 is one below the signed minimum; the long fraction has more digits than
    // a double keeps; 1e-999 would become zero. Of two equal keys one would be lost. A null under
    // "hooks" is a wrong type, not a missing key.
    const struct {
        const char* id;
        bool install;
        const char *content, *expected;
    } cases[] = {
        {"claude", true, "{} x", "settings.json isn't valid JSON (trailing characters at line 1 column 4). Fix or"},
        {"codex", true, "[]", R"(C:\u\.codex\hooks.json isn't a JSON object)"},
        {"claude", false, R"({"hooks":[]})", R"(settings.json: "hooks" has an unexpected type)"},
        {"claude", true, R"({"hooks":null})", R"(settings.json: "hooks" has an unexpected type)"},
        {"cursor", true, R"({"hooks":{"stop":{}}})", R"("hooks"."stop" has an unexpected type)"},
        {"limits", true, R"({"statusLine":"x"})", R"(settings.json: "statusLine" has an unexpected type)"},
        {"antigravity", true, R"({"quillet":{}})", "that Quillet did not write"},
        {"opencode", true, "// mine", R"(quillet.js wasn't written by Quillet)"},
        {"amp", false, "generated by Quillet \xFF", R"(quillet.ts isn't UTF-8 text)"},
        {"claude", true, "{\n\"n\":18446744073709551617}", "cannot be kept exactly at line 2"},
        {"claude", true, R"({"n":-9223372036854775809})", "cannot be kept exactly"},
        {"codex", false, R"({"n":[0.12345678901234567890123]})", "cannot be kept exactly"},
        {"limits", true, R"({"n":1e-999})", "cannot be kept exactly"},
        {"claude", true, R"({"s":"\ud83d!"})", "unpaired surrogate"},
        {"gemini", false, R"({"a":{"x":1,"x":2}})", "repeated key in the object that ends at line 1"},
    };
    for (const auto& [id, install, content, expected] : cases)
        EXPECT_THAT(refusal(id, install, content), HasSubstr(expected));

    EXPECT_EQ(refusal("claude", true,
                      R"({"n":[18446744073709551615,-9223372036854775808,0.1,1.50,1E+2,-0.0,25e-9,1e22,true],)"
                      R"("s":"\"1e-999\ud83d\ude00\\ud83d"})"),
              "");
}

TEST(Status, ClaudeHooksAreCurrentOnlyAsWrittenNow) {
    const Json fresh = edited("claude", true);
    EXPECT_TRUE(claude_hooks_current(fresh, kHelper, true));
    // Sorting changes only the order of the keys, which must not matter.
    EXPECT_TRUE(claude_hooks_current(Json(SortedJson(fresh)), kHelper, true));
    EXPECT_FALSE(claude_hooks_current(fresh, Path(R"(D:\quillet-hook.exe)"), false));

    Json impatient = fresh;
    // A timeout of 120 in place of 14430 counts as outdated only if the last argument is true.
    impatient["hooks"]["PermissionRequest"][0]["hooks"][0]["timeout"] = 120;
    EXPECT_TRUE(claude_hooks_current(impatient, kHelper, false));
    EXPECT_FALSE(claude_hooks_current(impatient, kHelper, true));

    // One entry of ours too many is enough, whether it doubles Stop or sits under an event that we
    // don't write.
    for (const char* event : {"Stop", "Odd"}) {
        Json extra = fresh;
        extra["hooks"][event].push_back(fresh["hooks"]["Stop"][0]);
        EXPECT_FALSE(claude_hooks_current(extra, kHelper, false)) << event;
    }
}

TEST(Status, EveryAgentKnowsItsHelperUnderAnyProfile) {
    // Homes with an apostrophe, a blank, non-ASCII letters, shell characters and a network share:
    // the path must be found again in spite of its quoting.
    for (const char* home : {R"(C:\Users\O'Brien x)", "C:\\Users\\ş$`\u2019", R"(\\server\homes\me)"}) {
        for (const Agent& each : all_agents()) {
            const Content written = editor(each.id, true, home)(std::nullopt)->next;
            EXPECT_EQ(connection_of(each, written, profile(home), kEnglish).value(), Connection::current) << each.id;
            // The same file seen from another home is outdated, not none: the entry is still
            // recognised as ours although its path no longer fits.
            EXPECT_EQ(connection_of(each, written, profile(R"(D:\new)"), kEnglish).value(), Connection::outdated);
            const Content removed = editor(each.id, false, home)(written)->next;
            EXPECT_EQ(connection_of(each, removed, profile(home), kEnglish).value(), Connection::none) << each.id;
        }
    }
}

}  // namespace
}  // namespace quillet::integrations
