/*
 * Runs the drive indexer against a made-up tree and a scripted watcher, and the app list against a
 * scripted reader. No test waits for real time: the watcher moves a manual clock whenever the
 * indexer would wait, so an hour passes at once. The tests check when the drive is walked again,
 * what the table then holds, and how a failed reading of the apps is retried.
 */
#include "app/launcher/search/drive_index.hpp"

#include <deque>

#include <gmock/gmock.h>

#include "app/launcher/search/app_list.hpp"
#include "tests/launcher/search/made_up_tree.hpp"
#include "tests/support/manual_clock.hpp"
#include "tests/support/recording.hpp"

namespace quillet::launcher {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using enum ReadOutcome::Kind;

/// Plays outcomes at their times, moving the clock instead of waiting, and stops after an hour.
class ScriptedWatch final : public DriveWatch {
public:
    struct Step {
        std::chrono::seconds at;
        ReadOutcome outcome;
    };

    ManualClock clock;
    std::deque<Step> steps;
    bool can_open = true;
    std::function<void()> before_walk = [] {};
    // The second of each `open`, which the tests take as the time of a walk.
    std::vector<int> walk_seconds;

    void open() override {
        open_ = can_open;
        walk_seconds.push_back(static_cast<int>(elapsed_ / 1s));
        // Runs after the time is noted and before the walk, so a test can change the tree or stop
        // the watch at that point.
        before_walk();
    }
    bool is_open() const override { return open_; }
    ReadOutcome read_changes(std::optional<std::chrono::milliseconds> timeout) override {
        // The next step lies beyond this wait, so the whole wait passes and nothing is reported.
        // Without a timeout the wait lasts to the end of the script.
        if (steps.empty() || steps.front().at > elapsed_ + timeout.value_or(kEnd)) {
            pause(timeout.value_or(kEnd));
            return {nothing};
        }
        const Step step = steps.front();
        steps.pop_front();
        // A step that is already due takes no time; the clock never goes back.
        pause(std::max(step.at - elapsed_, 0ms));
        // A failure closes the watch, so the indexer has to open it again.
        open_ = step.outcome.kind != failed;
        return step.outcome;
    }
    void pause(std::chrono::milliseconds time) override {
        elapsed_ += time;
        clock.advance(time);
    }
    // Jumps to the end of the hour, which is what `stopped` looks at.
    void stop() override { pause(kEnd); }
    bool stopped() const override { return elapsed_ >= kEnd; }

private:
    static constexpr std::chrono::milliseconds kEnd = 1h;

    std::chrono::milliseconds elapsed_{};
    bool open_ = false;
};

struct IndexedDrive {
    IndexedDrive() { tree.create(R"(a\b\c)"); }

    void run(std::size_t allowance = kIndexBudget) {
        DriveIndexer(
            root, tree, watch, [=] { return allowance; }, watch.clock, log)
            .run();
    }

    MadeUpTree tree;
    ScriptedWatch watch;
    SearchRoot root;
    test::RecordingLog log;
};

TEST(DriveIndexer, WalksAgainOnlyWhenChangesWereLost) {
    // The vector's count and value form: 100'000 copies of one record.
    const ReadOutcome flood{changes, {100'000, {ChangeRecord::Action::modified, ""}}};
    const struct {
        const char* what;
        std::deque<ScriptedWatch::Step> steps;
        // An overflow leads to a new walk 30 seconds later, but not within 600 seconds of the
        // last: one at 5 gives 600, one at 900 gives 930, and the one at 920 is covered by that. A
        // failure at 10 gives 40 without that delay. With no watcher the drive is walked every
        // 1800 seconds.
        std::vector<int> walks;
        bool can_open = true;
    } cases[]{
        {"all is well", {{5s, {changes}}}, {0}},
        {"no watcher", {}, {0, 1800}, false},
        {"an overflow during the walk", {{0s, {overflow}}}, {0, 600}},
        {"too many changes during the walk", {{0s, flood}, {0s, {changes}}}, {0, 600}},
        {"an early overflow", {{5s, {overflow}}}, {0, 600}},
        {"late overflows", {{900s, {overflow}}, {920s, {overflow}}}, {0, 930}},
        {"the watcher fails", {{5s, {overflow}}, {10s, {failed}}}, {0, 40}},
    };
    for (const auto& [what, steps, walks, can_open] : cases) {
        IndexedDrive drive;
        drive.watch.steps = steps;
        drive.watch.can_open = can_open;
        // Each walk finds one more entry, which no record reports: walk1, then walk2.
        drive.watch.before_walk = [&] { drive.tree.create(fmt::format("walk{}", drive.watch.walk_seconds.size())); };
        drive.run();
        EXPECT_EQ(drive.watch.walk_seconds, walks) << what;
        // The root, a, b and c make four, and each walk adds one.
        EXPECT_EQ(drive.root.count, 4 + walks.size()) << what;
    }
}

TEST(DriveIndexer, AppliesWhatChangedDuringTheWalkAfterIt) {
    IndexedDrive drive;
    drive.watch.steps = {{0s, {changes, {{ChangeRecord::Action::removed, R"(a\b)"}}}}};
    drive.run();
    // Removing the folder b takes c with it. The log still says 3 because it counts what the walk
    // found.
    EXPECT_THAT(paths_in(drive.root.table), ElementsAre(R"(a\)"));
    EXPECT_TRUE(drive.root.walked);
    EXPECT_THAT(drive.log.lines(), ElementsAre("search: 3 files and folders in 0.0 s"));
}

TEST(DriveIndexer, AddsNothingBeyondItsAllowance) {
    IndexedDrive drive;
    drive.watch.steps = {{5s, {changes, {{ChangeRecord::Action::added, R"(a\b\c)"}}}}};
    // The root counts too, so three entries leave room for a and b, and the later record for c
    // adds nothing.
    drive.run(3);
    EXPECT_THAT(paths_in(drive.root.table), ElementsAre(R"(a\)", R"(a\b\)"));
}

TEST(DriveIndexer, AStoppedWalkIsNotReady) {
    IndexedDrive drive;
    drive.watch.before_walk = [&] { drive.watch.stop(); };
    drive.run();
    EXPECT_FALSE(drive.root.walked);
    // What a stopped walk had gathered is dropped as a whole.
    EXPECT_EQ(drive.root.table.own().live_entries(), 0u);
}

TEST(AppList, KeepsTheLastGoodReadingAndRetriesAFailedOneSooner) {
    ManualClock clock;
    test::RecordingLog log;
    std::atomic<int> readings = 0;
    AppList list(
        [&]() -> Result<std::vector<AppEntry>> {
            // The second reading fails; any other returns as many apps as there have been
            // readings, so the size tells which one is shown.
            if (++readings == 2) return fail("busy");
            return std::vector<AppEntry>(readings.load());
        },
        clock, log);
    const auto wait_for_apps = [&](std::size_t count) {
        while (list.current()->size() != count)
            std::this_thread::yield();
    };

    wait_for_apps(1);
    clock.advance(600s);
    // The old list is returned at once while this same call sets off the second reading.
    EXPECT_EQ(list.current()->size(), 1u);
    EXPECT_EQ(log.wait_for("no apps"), "search: no apps: busy");
    EXPECT_EQ(list.current()->size(), 1u);
    // After a failure 30 seconds are enough, where a good reading lasted 600.
    clock.advance(30s);
    wait_for_apps(3);
}

}  // namespace
}  // namespace quillet::launcher
