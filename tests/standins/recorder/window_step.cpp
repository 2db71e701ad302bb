/*
 * Shows a top-level window filled by one edit box and records the text that reaches the box until
 * the window is destroyed. show_window builds the frame and the box, then runs the message loop on
 * the same thread. Pastes and Enter go through box_procedure on their way to the box, and the
 * frame's destruction ends the loop.
 */
#include <windows.h>

#include <commctrl.h>

#include "base/wide.hpp"
#include "tests/standins/recorder/record.hpp"
#include "tests/standins/recorder/steps.hpp"

namespace quillet::recorder {
namespace {

std::wstring text_of(HWND window) {
    std::wstring text(GetWindowTextLengthW(window), L'\0');
    // The count includes the terminator, which lands on the string's own: for "abc" the size is 3
    // and the count 4. The length asked for first may exceed the real one, so the result is cut to
    // what was copied.
    text.resize(GetWindowTextW(window, text.data(), static_cast<int>(text.size()) + 1));
    return text;
}

/// Records what the box gained, so a paste that came too early or too late shows what it really got.
LRESULT paste_and_record(HWND box) {
    const std::size_t length_before = text_of(box).size();
    // An empty selection at the end makes the paste append, so the old text stays a prefix. With
    // "ab" in the box and "cd" pasted, substr(2) is "cd"; a paste that brings nothing records an
    // empty text.
    SendMessageW(box, EM_SETSEL, length_before, static_cast<LPARAM>(length_before));
    const LRESULT result = DefSubclassProc(box, WM_PASTE, 0, 0);
    record("paste", {{"text", narrow_lossy(text_of(box).substr(length_before))}});
    return result;
}

LRESULT CALLBACK box_procedure(HWND box, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR, DWORD_PTR) {
    if (message == WM_PASTE) return paste_and_record(box);
    // Enter is taken before the multiline box can insert a line break. The text must be recorded
    // before the box is emptied for the next entry.
    if (message == WM_CHAR && wparam == L'\r') {
        record("enter", {{"text", narrow_lossy(text_of(box))}});
        SetWindowTextW(box, L"");
        return 0;
    }
    return DefSubclassProc(box, message, wparam, lparam);
}

LRESULT CALLBACK frame_procedure(HWND frame, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        // Activating the frame gives it the focus, so it passes that on to its child, the edit
        // box; otherwise keys would not reach the box.
        case WM_SETFOCUS: SetFocus(GetWindow(frame, GW_CHILD)); return 0;
        case WM_DESTROY: PostQuitMessage(0); return 0;
        default: return DefWindowProcW(frame, message, wparam, lparam);
    }
}

HWND create_frame(const Json& step) {
    const std::wstring class_name = widen(step.value("class", "Recorder"));
    const WNDCLASSW frame_class{.lpfnWndProc = frame_procedure, .lpszClassName = class_name.c_str()};
    RegisterClassW(&frame_class);
    const DWORD style = step.value("frameless", false) ? WS_POPUP : WS_OVERLAPPEDWINDOW;
    // By default clear of the island on every edge.
    return CreateWindowW(class_name.c_str(), widen(text_at(step, "title")).c_str(), style, step.value("x", 810),
                         step.value("y", 505), step.value("width", 300), step.value("height", 70), nullptr, nullptr,
                         nullptr, nullptr);
}

void add_edit_box(HWND frame) {
    RECT area{};
    GetClientRect(frame, &area);
    const HWND box = CreateWindowW(L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL,
                                   0, 0, area.right, area.bottom, frame, nullptr, nullptr, nullptr);
    // Zero raises the limit to the control's maximum, so that the default limit does not cut a
    // long paste.
    SendMessageW(box, EM_SETLIMITTEXT, 0, 0);
    SetWindowSubclass(box, box_procedure, 0, 0);
}

}  // namespace

void show_window(const Json& step) {
    const HWND frame = create_frame(step);
    if (!frame) fail("cannot create the window");
    // The box must exist before the frame is shown and activated, since the focus is handed on at
    // that moment.
    add_edit_box(frame);
    ShowWindow(frame, SW_SHOW);
    SetForegroundWindow(frame);
    record("window", {{"handle", reinterpret_cast<std::uintptr_t>(frame)}});

    MSG message;
    // Both WM_QUIT, which gives 0, and an error, which gives -1, end the loop. TranslateMessage
    // turns the Enter key into the WM_CHAR that box_procedure waits for.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    record("close");
}

}  // namespace quillet::recorder
