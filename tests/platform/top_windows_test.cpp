/*
 * Opens real windows and checks how they are listed and raised. A window lives only as long as its
 * Window object, so the tests keep each one in a variable while it matters. The desktop also holds
 * windows of other programs, which the listing test filters out by process.
 */
#include "app/platform/top_windows.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/platform/window.hpp"
#include "base/this_process.hpp"

namespace quillet {
namespace {

// WS_VISIBLE is a default argument and not part of the fixed style, so that passing 0 gives a
// hidden window.
Window make_window(std::string title, DWORD style = WS_VISIBLE, HWND owner = nullptr) {
    const WindowSpec spec{.class_name = "TopWindowsTest",
                          .title = std::move(title),
                          .style = WS_OVERLAPPEDWINDOW | style,
                          .extended_style = 0,
                          .size = {200, 100},
                          .parent = owner};
    return Window::create(spec, [](const WindowMessage&) { return std::nullopt; }).value();
}

TEST(ProcessTable, HoldsThisProcessByItsFileName) {
    EXPECT_EQ(process_table().at(GetCurrentProcessId()).name, executable_path()->name());
}

TEST(TopWindows, ListsOnlyVisibleTitledWindowsWithoutAnOwner) {
    // Only this window meets all conditions; each of the next three breaks exactly one.
    const Window listed = make_window("Çalışma");
    const Window untitled = make_window("");
    const Window hidden = make_window("Hidden", 0);
    const Window dialog = make_window("Dialog", WS_VISIBLE, listed.handle());

    std::vector<TopWindow> own = top_level_windows();
    std::erase_if(own, [](const TopWindow& window) { return window.process != GetCurrentProcessId(); });

    ASSERT_EQ(own.size(), 1U);
    EXPECT_EQ(own[0].handle, listed.handle());
    EXPECT_EQ(own[0].title, "Çalışma");
}

TEST(TopWindows, RaisingRestoresAMinimisedWindowAndFailsForOneThatIsGone) {
    const Window target = make_window("Target");
    ShowWindow(target.handle(), SW_MINIMIZE);
    const Window other = make_window("Other");
    // Another window must be in front first, or the later check of the foreground window would
    // prove nothing.
    ASSERT_TRUE(raise_window(other.handle()));

    EXPECT_TRUE(raise_window(target.handle()));
    EXPECT_FALSE(IsIconic(target.handle()));
    EXPECT_EQ(GetForegroundWindow(), target.handle());

    // The temporary Window is destroyed at the end of this statement, so the handle is already
    // stale.
    const HWND gone = make_window("Gone").handle();
    EXPECT_FALSE(raise_window(gone));
}

}  // namespace
}  // namespace quillet
