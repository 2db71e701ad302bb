/*
 * Checks the texts of the replies without a process or a pipe. build_reply turns an agent, an
 * event and the server's answer into the JSON to print, or into no value where the agent is to
 * hear nothing. The request's tool input and its suggested rule are optional extras: the first
 * lets questions be answered, the second lets "always" save something. stop_handover_output does
 * the like for a note left for the end of a turn. Most comparisons are by exact text, so the order
 * of keys counts.
 */
#include "hook/replies.hpp"

namespace quillet::hook {
namespace {

using Output = std::optional<std::string>;

SortedJson json(std::string_view text) {
    return read_sorted_json(text).value();
}

TEST(HookReplies, EachAgentGetsItsOwnForm) {
    const Output nothing;
    const Output allow =
        R"({"hookSpecificOutput":{"hookEventName":"PermissionRequest","decision":{"behavior":"allow"}}})";
    const Output deny = R"({"hookSpecificOutput":{"hookEventName":"PermissionRequest",)"
                        R"("decision":{"behavior":"deny","message":"Denied from Quillet"}}})";
    const Output short_allow = R"({"permissionDecision":"allow"})";
    const Output short_deny = R"({"permissionDecision":"deny"})";
    struct Case {
        std::vector<std::string_view> agents;
        std::string_view event;
        Output allowed, denied, undecided;
    };
    // The spelling of a name counts, though not everywhere: "Copilot" gets nothing where "copilot"
    // is answered, while "Antigravity" is answered before a tool but not at a stop.
    const Case cases[] = {
        {{"", "claude-desktop", "codex", "opencode"}, "PermissionRequest", allow, deny, nothing},
        {{"copilot"},
         "PermissionRequest",
         R"({"behavior":"allow","permissionDecision":"allow"})",
         R"({"behavior":"deny","message":"Denied from Quillet","permissionDecision":"deny"})",
         R"({"permissionDecision":"ask"})"},
        {{"muse"}, "PermissionRequest", short_allow, short_deny, nothing},
        {{"gemini", "antigravity", "cursor", "Copilot"}, "PermissionRequest", nothing, nothing, nothing},
        {{"antigravity", "Antigravity"},
         "PreToolUse",
         R"({"decision":"allow"})",
         R"({"decision":"deny","reason":"Denied from Quillet"})",
         R"({"decision":"ask"})"},
        {{"muse", "gemini", "copilot"}, "PreToolUse", "{}", "{}", "{}"},
        {{"antigravity"}, "Stop", "{}", "{}", "{}"},
        {{"", "claude-desktop", "codex", "opencode", "amp"}, "PreToolUse", nothing, nothing, nothing},
        {{"Antigravity"}, "Stop", nothing, nothing, nothing},
    };
    for (const Case& test : cases) {
        for (const std::string_view agent : test.agents) {
            SCOPED_TRACE(testing::Message() << agent << " " << test.event);
            // Blanks and tabs around an answer are dropped. With no suggestion passed, "always" is
            // the same as "allow".
            for (const char* answer : {"allow", " always\t"}) {
                EXPECT_EQ(build_reply(agent, test.event, answer), test.allowed);
            }
            EXPECT_EQ(build_reply(agent, test.event, "deny"), test.denied);
            // Close misses must never allow: neither another case, nor a longer word, nor broken
            // JSON.
            for (const char* answer : {"", "ask", "Allow", "allowed", "pending", "{", R"({"answers":{}})"}) {
                EXPECT_EQ(build_reply(agent, test.event, answer), test.undecided) << answer;
            }
        }
    }
}

TEST(HookReplies, OnlyAlwaysSavesTheSuggestedRules) {
    const SortedJson suggestion = json(R"({"type":"addRules","rules":[{"toolName":"Bash"}],"behavior":"allow"})");
    EXPECT_EQ(build_reply("", "PermissionRequest", "always", {}, suggestion),
              R"({"hookSpecificOutput":{"decision":{"behavior":"allow","updatedPermissions":[{"behavior":"allow",)"
              R"("rules":[{"toolName":"Bash"}],"type":"addRules"}]},"hookEventName":"PermissionRequest"}})");
    // A suggestion at hand changes nothing unless the answer is "always".
    EXPECT_EQ(build_reply("", "PermissionRequest", "allow", {}, suggestion),
              build_reply("", "PermissionRequest", "allow"));
}

TEST(HookReplies, AnswersGoBackInsideTheQuestionsInput) {
    // The input already has an "answers" of its own, which the reply must replace, while the
    // unrelated "a" has to survive.
    const SortedJson input =
        json(R"({"questions":[{"question":"Which?","options":[{"label":"B"}]}],"answers":1,"a":2})");
    const std::string_view answer = R"({"answers":{"Which?":"B"}})";
    EXPECT_EQ(
        build_reply("", "PermissionRequest", answer, input),
        R"({"hookSpecificOutput":{"decision":{"behavior":"allow","updatedInput":{"a":2,"answers":{"Which?":"B"},)"
        R"("questions":[{"options":[{"label":"B"}],"question":"Which?"}]}},"hookEventName":"PermissionRequest"}})");
    // No reply for an agent that cannot take answers, for a request without its input, or for one
    // that asks nothing.
    EXPECT_FALSE(build_reply("codex", "PermissionRequest", answer, input));
    EXPECT_FALSE(build_reply("", "PermissionRequest", answer));
    EXPECT_FALSE(build_reply("", "PermissionRequest", R"({"answers":{}})", json(R"({"questions":[]})")));
}

TEST(HookReplies, EveryQuestionNeedsItsOwnOptions) {
    // Only a true multiSelect allows several answers, so the 1 leaves "one" a single choice. Its
    // "C" is no object with a label and so cannot be chosen.
    const SortedJson input = json(R"({"questions":[
        {"question":"one","multiSelect":1,"options":[{"label":"A"},{"label":"B"},"C"]},
        {"question":"many","multiSelect":true,"options":[{"label":"A"},{"label":"B"},{"label":"C"}]}]})");
    // A 7 beside a valid label is tolerated, but alone it leaves the question without an answer.
    // Doubles, unknown labels and questions that were not asked refuse the whole.
    const std::pair<std::string, bool> cases[] = {
        {R"({"one":"B","many":["C","A"]})", true},
        {R"({"one":"B","many":["A",7]})", true},
        {R"({"one":"C","many":["A"]})", false},
        {R"({"one":["B"],"many":["A"]})", false},
        {R"({"one":"B","many":["A","A"]})", false},
        {R"({"one":"B","many":["A","D"]})", false},
        {R"({"one":"B","many":[]})", false},
        {R"({"one":"B","many":[7]})", false},
        {R"({"one":"B","many":"A"})", false},
        {R"({"one":"B","other":["A"]})", false},
        {R"({"one":"B","many":["A"],"x":"A"})", false},
        {R"(["B",["A"]])", false},
    };
    for (const auto& [answers, accepted] : cases) {
        const Output output = build_reply("", "PermissionRequest", R"({"answers":)" + answers + "}", input);
        EXPECT_EQ(output.has_value(), accepted) << answers;
    }
}

TEST(HookReplies, ANoteIsHandedOverInTheFormThatTheAgentKnows) {
    const std::string_view answer = R"({"next":"  Run \"it\"\n"})";
    // The outer blanks and the last line break of the note are gone, and its quotes are escaped
    // again.
    const std::string text = R"("The user left this for you in Quillet, to do next:\n\nRun \"it\"")";
    EXPECT_EQ(stop_handover_output(answer, true),
              R"({"hookSpecificOutput":{"additionalContext":)" + text + R"(,"hookEventName":"Stop"}})");
    EXPECT_EQ(stop_handover_output(answer, false), R"({"decision":"block","reason":)" + text + "}");
    // A note of mere blanks is none, and a no-break space counts as blank.
    for (const char* no_note : {"", "allow", R"({"next":" \u00a0"})", R"({"next":1})", R"(["next"])"}) {
        EXPECT_FALSE(stop_handover_output(no_note, true)) << no_note;
    }
}

}  // namespace
}  // namespace quillet::hook
