/*
 * Calls the talk_read command as the page would, against transcripts written into a temporary home
 * folder. It checks which file is found for an agent and a session id, and which requests are
 * refused.
 */
#include "app/bridge/talk/transcripts.hpp"

#include "app/platform/files.hpp"
#include "tests/support/fake_page.hpp"
#include "tests/support/temp_folder.hpp"

namespace quillet::bridge {
namespace {

class TranscriptsTest : public testing::Test {
protected:
    TranscriptsTest() { transcripts.register_commands(page.commands); }

    std::string read(const char* agent, const char* id) {
        return write_json(page.call("talk_read", {{"agent", agent}, {"id", id}}));
    }
    std::string error(const char* agent, const char* id) {
        return page.error_of("talk_read", {{"agent", agent}, {"id", id}});
    }

    // The order matters: folders come from home and transcripts from folders, and all four exist
    // before the constructor's body registers the commands.
    test::TempFolder home;
    Folders folders = home.folders();
    Transcripts transcripts{folders};
    test::FakePage page;
};

TEST_F(TranscriptsTest, FindsClaudesInAnyProjectAndAgainWhenItHasMoved) {
    const Path first = home.write(".claude/projects/b/s-1.jsonl", "");
    home.write(".claude/projects/a/other.jsonl", "");
    EXPECT_EQ(read("", "s-1"), R"({"said":[],"from":0,"to":0,"older":false,"fresh":false})");

    // The first read found the file in project b, so a path kept from then no longer leads
    // anywhere and the search has to run again.
    ASSERT_TRUE(remove_file(first));
    home.write(".claude/projects/a/s-1.jsonl", "{\"type\":\"user\",\"message\":{\"content\":\"hi\"}}\n");
    EXPECT_EQ(read("claude-desktop", "s-1"),
              R"({"said":[{"who":"you","text":"hi","at":0}],"from":0,"to":43,"older":false,"fresh":false})");
}

TEST_F(TranscriptsTest, FindsCodexsOnTheNewestDay) {
    // Each file has a different number of line breaks, so the "to" below tells which one was read:
    // 2 means 2 January. The file of 3 January is newer, but as1 only ends in the id, and s2 lies
    // in no day's folder.
    home.write(".codex/sessions/2025/12/31/rollout-s1.jsonl", "\n");
    home.write(".codex/sessions/2026/01/02/rollout-s1.jsonl", "\n\n");
    home.write(".codex/sessions/2026/01/03/rollout-as1.jsonl", "\n\n\n");
    home.write(".codex/sessions/rollout-s2.jsonl", "");

    EXPECT_THAT(read("codex", "s1"), testing::HasSubstr(R"("to":2)"));
    EXPECT_EQ(error("codex", "s2"), "no history for this session");
}

TEST_F(TranscriptsTest, RefusesOtherAgentsAndIdsThatArePaths) {
    home.write(".claude/projects/a/s.jsonl", "");
    EXPECT_EQ(error("gemini", "s"), "this agent keeps no history Quillet can read");
    // From any project folder this path would lead to the file that was just written, so it is the
    // form of the id that is refused.
    EXPECT_EQ(error("", "../a/s"), "no history for this session");
}

}  // namespace
}  // namespace quillet::bridge
