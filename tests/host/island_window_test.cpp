/*
 * Drives a real island window with Win32 messages and reads its styles back. It must show without
 * becoming active, outlive WM_CLOSE, switch focus and click-through separately, and take the
 * rectangle suggested on a change of scale. Each test gets a new window from the fixture.
 */
#include "app/host/island_window.hpp"

#include <gmock/gmock.h>

namespace quillet::host {
namespace {

using Change = IslandWindow::Change;

class IslandWindowTest : public testing::Test {
protected:
    [[nodiscard]] bool has_style(LONG_PTR bits) const {
        // True only if every given bit is set, so false for several bits means that at least one
        // is missing.
        return (GetWindowLongPtrW(handle_, GWL_EXSTYLE) & bits) == bits;
    }
    // The reply to WM_MOUSEACTIVATE says whether a click would activate the window, so no real
    // click is needed.
    [[nodiscard]] LRESULT click() const { return SendMessageW(handle_, WM_MOUSEACTIVATE, 0, HTCLIENT); }

    std::unique_ptr<IslandWindow> island_ = IslandWindow::create().value();
    // Must stay below island_, from which it is initialised.
    const HWND handle_ = island_->handle();
};

TEST_F(IslandWindowTest, ShowsWithoutFrameOrFocusAndCannotBeClosed) {
    EXPECT_FALSE(IsWindowVisible(handle_));
    island_->show();
    SendMessageW(handle_, WM_CLOSE, 0, 0);

    EXPECT_TRUE(IsWindowVisible(handle_));
    EXPECT_NE(GetActiveWindow(), handle_);
    EXPECT_TRUE(has_style(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE));
    EXPECT_EQ(GetWindowLongPtrW(handle_, GWL_STYLE) & (WS_CAPTION | WS_THICKFRAME), 0);

    // WM_CLOSE had no effect, so destroying the object is what removes the window.
    island_.reset();
    EXPECT_FALSE(IsWindow(handle_));
}

TEST_F(IslandWindowTest, FocusAndClickThroughSwitchIndependently) {
    EXPECT_EQ(click(), MA_NOACTIVATE);
    island_->set_focusable(true);
    island_->set_click_through(true);
    EXPECT_EQ(click(), MA_ACTIVATE);
    EXPECT_FALSE(has_style(WS_EX_NOACTIVATE));

    // Focus is taken back while click-through is still on, which must leave the transparent style
    // alone.
    island_->set_focusable(false);
    EXPECT_TRUE(has_style(WS_EX_TRANSPARENT | WS_EX_LAYERED));
    island_->set_click_through(false);
    EXPECT_FALSE(has_style(WS_EX_TRANSPARENT));
    EXPECT_TRUE(has_style(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE));
}

TEST_F(IslandWindowTest, FollowsAChangeOfScaleAndTellsItsListener) {
    std::vector<Change> changes;
    island_->set_listener([&](Change change) { changes.push_back(change); });
    RECT suggested{10, 20, 370, 29};
    SendMessageW(handle_, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));

    RECT box{};
    GetWindowRect(handle_, &box);
    EXPECT_TRUE(EqualRect(&box, &suggested));
    EXPECT_THAT(changes, testing::IsSupersetOf({Change::moved, Change::resized}));
}

}  // namespace
}  // namespace quillet::host
