/*
 * Pins down the rules that place the island on a monitor, pick that monitor from a saved key, and
 * decide from pointer samples whether the window takes clicks. The geometry and monitor tests call
 * functions whose results depend on their arguments alone. The Pointer tests feed one
 * PointerTracker sample after sample, so their lines depend on the state left by the lines before.
 */
#include <cmath>

#include <gmock/gmock.h>

#include "app/shell/island/watch_rules.hpp"

namespace quillet::shell {
namespace {

using namespace std::chrono_literals;

const Monitor kFullHd{.name = "Main", .bounds = {0, 0, 1920, 1080}, .primary = true};

TEST(IslandGeometry, FollowsEdgeSpotAndSize) {
    // At normal size the window is 760 by 500, so the middle of 1920 gives a left edge of (1920 -
    // 760) / 2 = 580. Spots are clamped to 0 through 1, and NAN falls back to the middle. An edge
    // name in the wrong case counts as the top. Sizes scale the window but not the distance of the
    // anchor from a corner: small is 760 * 0.88 = 668.8, rounded to 669, with the anchor still at
    // 98.
    const struct {
        Settings settings;
        PixelBox bounds;
        double at;
    } cases[] = {
        {{}, {580, 0, 1340, 500}, 380},
        {{.spot = -3}, {0, 0, 760, 500}, 98},
        {{.spot = 7}, {1160, 0, 1920, 500}, 662},
        {{.size = "Large", .edge = "Left", .spot = NAN}, {580, 0, 1340, 500}, 380},
        {{.edge = "left"}, {0, 290, 760, 790}, 250},
        {{.edge = "right", .spot = 1}, {1160, 580, 1920, 1080}, 416},
        {{.size = "small", .spot = 0}, {0, 0, 669, 440}, 98},
        {{.size = "large"}, {523, 0, 1397, 575}, 380},
        {{.size = "larger", .edge = "right", .spot = 0}, {932, 0, 1920, 650}, 84},
    };
    for (const auto& [settings, bounds, at] : cases) {
        SCOPED_TRACE(write_json(Json(settings)));
        EXPECT_EQ(island_bounds(island_view(settings), kFullHd), bounds);
        EXPECT_NEAR(island_anchor(island_view(settings), kFullHd), at, 1e-9);
    }
    EXPECT_EQ(island_anchor({.spot = 0}, std::nullopt), 380);
    // A monitor smaller than the window: 600 - 760 puts the left side at -160, while the top stops
    // at 0 instead of going negative. The anchor is 50, the middle of the 100 pixels there are.
    EXPECT_EQ(island_geometry(0.5, Edge::right, 600, 100, 1), (IslandPlacement{-160, 0, 760, 500, 50}));
}

TEST(IslandGeometry, HangsBelowATaskbarOfAScaledSecondMonitor) {
    Monitor monitor{.bounds = {-1920, 100, 0, 1180}, .scale = 1.5};
    // The monitor starts at 100, so a work area from 299 is 199 lower and is followed, while one
    // 200 lower, or above the monitor, is ignored. At scale 1.5 the window is 1140 by 750. On the
    // left edge the work area plays no part: 100 + (1080 - 750) / 2 = 265.
    for (const auto& [work_top, top] : {std::pair{148, 148}, {299, 299}, {300, 100}, {99, 100}}) {
        monitor.work_top = work_top;
        EXPECT_EQ(island_bounds({}, monitor), (PixelBox{-1530, top, -390, top + 750}));
        EXPECT_EQ(island_bounds({.edge = Edge::left}, monitor), (PixelBox{-1920, 265, -780, 1015}));
    }
}

TEST(IslandGeometry, RegionIsRoundedOutwardsAndNeverEmpty) {
    // Left and top round down, right and bottom round up: 301 * 1.25 = 376.25 becomes 376 and 458
    // * 1.25 = 572.5 becomes 573. Whatever lies outside the 760 by 500 page is clamped, leaving at
    // least one pixel.
    EXPECT_EQ(rect_to_physical({301, 1, 157, 30}, 1.25), (PixelBox{376, 1, 573, 39}));
    EXPECT_EQ(rect_to_physical({900, -5, -1, 0}, 1), (PixelBox{759, 0, 760, 1}));
    EXPECT_EQ(rect_to_physical({NAN, 490, INFINITY, 1e300}, 2), (PixelBox{0, 980, 1520, 1000}));
}

TEST(IslandGeometry, ZoomIsCorrectedFromTwoPercentOff) {
    for (const double dpr : {1.019, 0.0, -1.0, double{NAN}, double{INFINITY}})
        EXPECT_FALSE(corrected_zoom(1, dpr, 1)) << dpr;
    // The result is zoom * scale / dpr, held between 0.25 and 4; for example 2 * 1.5 / 3 = 1, and
    // 1 / 8 is raised to 0.25.
    EXPECT_EQ(corrected_zoom(1, 1.02, 1), 1 / 1.02);
    EXPECT_EQ(corrected_zoom(2, 3, 1.5), 1);
    EXPECT_EQ(corrected_zoom(1, 8, 1), 0.25);
    EXPECT_EQ(corrected_zoom(1, 0.1, 1), 4);
}

TEST(Monitors, AKeyFindsItsMonitorAfterItWasMovedOrResized) {
    const Monitor monitors[] = {
        {.bounds = {-1920, 0, 0, 1080}, .scale = 1.25},
        kFullHd,
        {.bounds = {1920, 0, 3200, 1024}},
        {.name = "A|B", .bounds = {3200, 0, 4000, 600}},
    };
    // Keys hold scaled positions and sizes, so the first monitor is at -1536 rather than -1920. A
    // name outweighs a position, as the third case shows. Two monitors sharing a name need the
    // position or size to tell them apart, or the primary one is taken. A position that cannot be
    // read discards the whole key, even with a fitting name and size.
    const std::pair<std::string_view, int> cases[] = {
        {"at:1920,0|Display|1536x864", 1920},
        {"at:7,7|Display|1536x864", -1920},
        {"at:1920,0|A B|1x1", 3200},
        {"at:7,7|Display|1x1", 0},
        {"at:-1536,0|Gone|1x1", -1920},
        {"at:+3200,0", 3200},
        {"at:x,0|A B|800x600", 0},
        {"at:", 0},
        {"primary", 0},
        {"cursor", 1920},
    };
    for (const auto& [screen, left] : cases)
        EXPECT_EQ(choose_monitor(monitors, screen, Pixel{1920, 5}).value().bounds.left, left) << screen;
    // Right and bottom bounds are exclusive: y 1024 is just below the third monitor, so no monitor
    // holds the cursor and the primary one steps in.
    EXPECT_TRUE(choose_monitor(monitors, "cursor", Pixel{1920, 1024}).value().primary);
    EXPECT_FALSE(choose_monitor({}, "primary", std::nullopt));

    const Json choices = monitor_choices(monitors, Translator());
    EXPECT_EQ(text_at(choices[0], "key"), "at:-1536,0|Display|1536x864");
    EXPECT_EQ(choices[3], (Json{{"key", "at:3200,0|A B|800x600"}, {"label", "A|B — 800×600 at 3200,0"}}));
    EXPECT_EQ(screen_info(monitors[0]),
              (Json{{"x", -1536}, {"y", 0}, {"width", 1536}, {"height", 864}, {"scale", 1.25}}));
}

class Pointer : public testing::Test {
protected:
    PointerVerdict at(double x, double y, MouseButtons buttons = {}) {
        sample.pointer = {x, y};
        sample.buttons = buttons;
        return tracker.take(sample);
    }

    static constexpr MouseButtons kLeftHeld{.left_down = true, .any_down = true};
    PointerTracker tracker;
    PointerSample sample{.open_box = {200, 0, 300, 100}};
};

TEST_F(Pointer, ClicksPassThroughBeyondTheMarginOfTheOpenBox) {
    // An empty click_through means no change from the last verdict. The box starts at x 200: 14
    // pixels away still belongs to it, 15 does not.
    EXPECT_EQ(at(186, 50).click_through, std::nullopt);
    EXPECT_EQ(at(185, 50).click_through, true);
    EXPECT_EQ(at(300, 115).click_through, std::nullopt);
    EXPECT_EQ(at(300, 114).click_through, false);
}

TEST_F(Pointer, AStillPointerIsJudgedAgainWhenTheIslandReopensOrChanges) {
    EXPECT_EQ(at(300, 300).click_through, true);
    // After opened() the verdict is given again although nothing moved, but the cursor is not,
    // since the page already knows it.
    tracker.opened();
    const PointerVerdict reopened = at(300, 300);
    EXPECT_EQ(reopened.click_through, true);
    EXPECT_FALSE(reopened.cursor);
    sample.open_box.height = 400;
    EXPECT_EQ(at(300, 300).click_through, false);
    sample.open_box.width = 0;
    EXPECT_EQ(at(300, 300).click_through, true);
}

TEST_F(Pointer, ADragKeepsTheWindowUntilItEndsUnlessItCarriesFilesOut) {
    EXPECT_EQ(at(300, 300, kLeftHeld).click_through, std::nullopt);
    EXPECT_EQ(at(300, 300).click_through, true);
    // While a button is down the reach below the box grows to 400 pixels: its bottom is at 100, so
    // 500 takes the window back and 501 does not. Dragging files out switches this reach off.
    EXPECT_EQ(at(300, 501, kLeftHeld).click_through, std::nullopt);
    EXPECT_EQ(at(300, 500, kLeftHeld).click_through, false);
    sample.dragging_out = true;
    EXPECT_EQ(at(300, 400, kLeftHeld).click_through, true);
}

TEST_F(Pointer, EachClickBesideTheBoxIsReportedOnce) {
    EXPECT_FALSE(at(196, 50, {.any_pressed = true}).clicked_away);
    EXPECT_TRUE(at(195, 50, {.any_pressed = true}).clicked_away);
    // A button that is down counts on the sample in which it goes down, so holding it on the next
    // sample reports nothing.
    EXPECT_TRUE(at(195, 50, kLeftHeld).clicked_away);
    EXPECT_FALSE(at(100, 50, kLeftHeld).clicked_away);
    sample.open_box = {};
    EXPECT_FALSE(at(100, 50, {.any_pressed = true}).clicked_away);
}

TEST_F(Pointer, ThePageHearsOfWholePixelsNearbyAndOnceOfLeaving) {
    // Nearby means up to 420 pixels around the 760 by 500 page, hence -420 and, further down, 500
    // + 420 = 920. The first sample beyond is still reported so that the page learns of the
    // leaving; after that the tracker falls silent and polls more slowly.
    EXPECT_EQ(at(-420, 0).cursor, (PagePoint{-420, 0}));
    EXPECT_FALSE(at(-420, 0.6).cursor);
    EXPECT_TRUE(at(-420, 1.2).cursor);
    EXPECT_EQ(tracker.period(), 16ms);
    EXPECT_TRUE(at(-421, 0).cursor);
    EXPECT_FALSE(at(-500, 0).cursor);
    EXPECT_EQ(tracker.period(), 50ms);
    EXPECT_TRUE(at(0, 920).cursor);
}

TEST(RestingIsland, HidesOnlyBehindAnotherProgramThatFillsTheMonitor) {
    const PixelBox whole = kFullHd.bounds;
    EXPECT_TRUE(is_full_screen({whole, "Game"}, kFullHd));
    EXPECT_FALSE(is_full_screen({{0, 0, 1920, 1079}, "Game"}, kFullHd));
    EXPECT_FALSE(is_full_screen({whole, "WorkerW"}, kFullHd));
    EXPECT_FALSE(is_full_screen({.bounds = whole, .has_caption = true}, kFullHd));
    EXPECT_FALSE(is_full_screen({.bounds = whole, .is_ours = true}, kFullHd));
}

TEST(RestingIsland, IsHoveredTwoPixelsBelowItsBar) {
    EXPECT_TRUE(hovers_resting_bar({300, 0, 460, 6}, {460, 8}));
    EXPECT_FALSE(hovers_resting_bar({300, 0, 460, 6}, {460, 9}));
}

TEST(Monitors, OnlyWhatMovesTheIslandIsAChangeOfLayout) {
    // A work area 400 pixels down is too far to be followed, so it leaves the island where it is,
    // unlike one at 48.
    EXPECT_TRUE(same_layout(kFullHd, {.name = "Other", .bounds = kFullHd.bounds, .work_top = 400}));
    EXPECT_FALSE(same_layout(kFullHd, {.bounds = kFullHd.bounds, .work_top = 48}));
    EXPECT_FALSE(same_layout(kFullHd, {.bounds = kFullHd.bounds, .scale = 1.25}));
}

}  // namespace
}  // namespace quillet::shell
