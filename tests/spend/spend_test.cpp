#include "app/spend/spend.hpp"

#include "app/platform/environment.hpp"
#include "app/platform/files.hpp"
#include "app/platform/process_table.hpp"
#include "app/spend/codex_plan.hpp"
#include "app/spend/codex_reply.hpp"
#include "base/text.hpp"
#include "tests/spend/transcripts.hpp"
#include "tests/support/fake_page.hpp"
#include "tests/support/manual_clock.hpp"
#include "tests/support/temp_folder.hpp"

namespace quillet::spend {
namespace {

using namespace std::chrono_literals;

class SpendCommand : public testing::Test {
protected:
    SpendCommand() { spend.register_commands(page.commands); }

    // The order of these members matters: folders comes from home, and spend is built from
    // folders, clock and page. Members are destroyed in reverse, so spend goes first and the
    // temporary folder last.
    test::TempFolder home;
    Folders folders = home.folders();
    ManualClock clock{kNow};
    test::FakePage page;
    Spend spend{folders, clock, page.runtime, page.log};
};

TEST_F(SpendCommand, ReadsBothAgentsWhileTheyWriteAndRemembersWhere) {
    const Path transcript = home.write(R"(.claude\projects\shop\s1\subagents\a.jsonl)", claude({}));
    home.write(R"(.codex\archived_sessions\b.jsonl)", codex("turn_context", R"("model":"gpt-5")") + codex_total(0, 7));
    // A cache cut off in mid-object must not stop the scan: the sum is still 1000 from Claude's
    // reply plus 7 from Codex's total.
    home.write(R"(local\Quillet\spend.json)", "{\"layout\":1,");
    // The handle stays open for appending through both scans, as an agent's would.
    File agent = File::open(transcript, File::Mode::append).value();
    EXPECT_EQ(page.call("spend")["tokensMonth"], 1007);

    const std::string more = claude({.id = "m2"});
    ASSERT_TRUE(agent.write(more));
    const auto [report, outcome] = spend.spend_scan();
    EXPECT_EQ(report.month.tokens, 2007U);
    // The second scan reads just the appended line, which shows that it went on from the
    // remembered position and did not start over.
    EXPECT_EQ(outcome.bytes_read, more.size());
    EXPECT_THAT(home.names(R"(local\Quillet)"), testing::ElementsAre("spend.json"));
}

TEST_F(SpendCommand, ReportsEvenWhenTheCacheCannotBeSaved) {
    home.write(R"(.claude\projects\shop\a.jsonl)", claude({}));
    // With a file where the folder belongs, spend.json has no place to go. The report must come
    // all the same, with the failure told in the log alone.
    home.write(R"(local\Quillet)", "a file in the folder's place");
    EXPECT_EQ(page.call("spend")["tokensMonth"], 1000);
    page.log.wait_for("spend: cache not saved: ");
}

TEST_F(SpendCommand, LogsOnlyAScanThatReadMuch) {
    const std::string megabyte = std::string(1024 * 1024 - 1, 'x') + '\n';
    File agent = File::open(home.write(R"(.claude\projects\a.jsonl)", claude({})), File::Mode::append).value();
    page.call("spend");
    for (int i = 0; i < 65; ++i) {
        ASSERT_TRUE(agent.write(megabyte));
    }
    page.call("spend");
    // The single entry proves that the first, small scan logged nothing. The 65 appended lines are
    // 1024 * 1024 bytes each, hence 65 MB, and the time is 0.0 s because nothing moves the manual
    // clock.
    EXPECT_THAT(page.log.lines(), testing::ElementsAre("spend: 1 files, 65 MB read in 0.0 s"));
}

/// A codex.cmd whose server starts a child that stays, and then plays some steps.
class CodexServer : public testing::Test {
protected:
    // The recorder looks for its steps in a file named after its own program, so two copies under
    // different names play different scripts. The launch step goes before the caller's and does
    // not wait, so the child holds the server's inherited output while those steps run.
    std::optional<Json> ask(const Json& steps, std::chrono::seconds patience = 120s) {
        const Path recorder = executable_path()->parent().value() / "recorder.exe";
        const Path script = home.write(R"(my tools\codex.cmd)", "@echo off\r\ncodex-server.exe %*\r\n");
        EXPECT_TRUE(copy_file(recorder, home / R"(my tools\codex-server.exe)"));
        EXPECT_TRUE(copy_file(recorder, home / R"(my tools\codex-child.exe)"));
        home.write(R"(my tools\codex-child.exe.steps)", R"([{"do":"stay"}])");
        Json all = Json::array({{{"do", "launch"}, {"commandLine", "codex-child.exe"}, {"wait", false}}});
        all.insert(all.end(), steps.begin(), steps.end());
        home.write(R"(my tools\codex-server.exe.steps)", write_json(all));
        return ask_codex(script, patience);
    }

    // Runs before the members are destroyed, so the copied programs have ended by the time the
    // temporary folder goes. Processes may take a moment to vanish, hence the polling for up to 60
    // s.
    void TearDown() override {
        const auto is_codex = [](const auto& process) { return process.second.name.starts_with("codex-"); };
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        while (std::ranges::any_of(process_table(), is_codex)) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "a process is left";
            std::this_thread::sleep_for(10ms);
        }
    }

    static Json print(std::string text) { return {{"do", "print"}, {"text", std::move(text)}}; }

    const Json answer = print("{\"id\":2,\"result\":{\"rateLimits\":1,\"rateLimitResetCredits\":2}}\n");
    const Json stay = {{"do", "stay"}};
    test::TempFolder home;
};

TEST_F(CodexServer, ThatAnswersIsAskedAndEnded) {
    const Json read = {{"do", "read"}, {"bytes", 157}};
    EXPECT_EQ(write_json(Json(ask(Json::array({read, answer, stay})))),
              R"({"rateLimits":1,"rateLimitResetCredits":2})");

    const std::string records = home.read(R"(my tools\codex-server.exe.jsonl)");
    const auto lines = split_lines(records);
    EXPECT_EQ(read_json(lines.at(0))->at("arguments"), Json::array({"app-server"}));
    EXPECT_THAT(text_at(member(*read_json(lines.at(0)), "environment"), "PATH"),
                testing::StartsWith((home / "my tools;").text()));
    // The server's record holds the start at 0, the launch at 1 and the input at 2. The read step
    // takes exactly 157 bytes, so a change in the length of kCodexRequests needs a new count
    // there.
    EXPECT_EQ(text_at(*read_json(lines.at(2)), "text"), kCodexRequests);
}

TEST_F(CodexServer, ThatFloodsIsEnded) {
    EXPECT_FALSE(ask(Json::array({print(std::string(600'000, 'x') + '\n'), answer, stay})));
}

TEST_F(CodexServer, ThatLeavesAChildHoldingItsOutputIsEnded) {
    // With no further steps the server exits at once, but the child still holds the output, so its
    // end never shows. The short patience keeps the test from waiting the default 120 s.
    EXPECT_FALSE(ask(Json::array(), 2s));
}

}  // namespace
}  // namespace quillet::spend
