#include <gtest/gtest.h>

#include "app/launcher/windows_open/capture.hpp"
#include "app/launcher/windows_open/window_slots.hpp"
#include "app/platform/process_identity.hpp"
#include "base/handle.hpp"

namespace quillet::launcher {
namespace {

using OwnWindow = Unique<HWND, DestroyWindow>;

/// Fills itself with one colour when it is asked for its picture.
OwnWindow painted_window(COLORREF colour) {
    const WNDPROC paint = [](HWND window, UINT message, WPARAM wparam, LPARAM lparam) -> LRESULT {
        if (message != WM_PRINT) return DefWindowProcW(window, message, wparam, lparam);
        const auto context = reinterpret_cast<HDC>(wparam);
        RECT area{};
        GetClientRect(window, &area);
        SetBkColor(context, static_cast<COLORREF>(GetWindowLongPtrW(window, GWLP_USERDATA)));
        return ExtTextOutW(context, 0, 0, ETO_OPAQUE, &area, L"", 0, nullptr);
    };
    const WNDCLASSW painted{.lpfnWndProc = paint, .lpszClassName = L"Painted"};
    RegisterClassW(&painted);
    OwnWindow window(CreateWindowW(L"Painted", L"", WS_POPUP, 0, 0, 640, 200, nullptr, nullptr, nullptr, nullptr));
    SetWindowLongPtrW(window.get(), GWLP_USERDATA, colour);
    return window;
}

TEST(CaptureWindow, GivesASmallOpaquePictureUnlessBlankOrMinimised) {
    const OwnWindow window = painted_window(RGB(200, 100, 4));
    const std::optional<Pixels> picture = capture_window(window.get());
    ASSERT_TRUE(picture);
    EXPECT_EQ(std::pair(picture->width, picture->height), std::pair(320U, 100U));
    EXPECT_EQ(picture->bytes.substr(picture->bytes.size() - kBytesPerPixel), "\xC8\x64\x04\xFF");

    EXPECT_FALSE(capture_window(painted_window(RGB(3, 3, 3)).get()));
    ShowWindow(window.get(), SW_MINIMIZE);
    EXPECT_FALSE(capture_window(window.get()));
}

TEST(WindowSlots, AnIdNamesOneWindowOfOneRunOfAProcess) {
    OwnWindow window = painted_window(0);
    const ProcessId self = GetCurrentProcessId();
    const ListedWindow listed{window.get(), self, process_identity(self).start};
    WindowSlots slots;
    EXPECT_EQ(slots.id_of(listed), "w1");
    EXPECT_EQ(slots.id_of({listed.handle, self, listed.start - 1}), "w2");
    EXPECT_EQ(slots.id_of({listed.handle, self + 4, listed.start}), "w3");
    slots.forget_closed();

    EXPECT_EQ(slots.id_of(listed), "w1");
    EXPECT_EQ(slots.find_listed_window("w1"), window.get());
    EXPECT_EQ(slots.id_of({listed.handle, self, listed.start - 1}), "w4");
    for (const char* id : {"w2", "w3", "w4", "1", "w", "w-1", "w18446744073709551617"})
        EXPECT_FALSE(slots.find_listed_window(id)) << id;
    window.reset();
    EXPECT_FALSE(slots.find_listed_window("w1"));
}

}  // namespace
}  // namespace quillet::launcher
