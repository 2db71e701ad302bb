/*
 * Reads and replaces the clipboard through a short-lived `OpenedClipboard`, whose lifetime is the
 * time for which other programs are locked out. Reading copies the bytes out while the clipboard
 * is open; writing empties it and then hands over one memory block per entry. The free functions
 * at the end add the retries and open it only for the one operation.
 */
#include "app/platform/clipboard.hpp"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include "base/scope_exit.hpp"
#include "base/wide.hpp"

namespace quillet {
namespace {

using namespace std::chrono_literals;

constexpr auto kOpenPause = 30ms;

/// Calls `use` with the bytes of a format, which are only lent.
template <class Use>
std::optional<std::string> with_data(std::uint32_t format, Use use) {
    // The block still belongs to the clipboard, so it is unlocked after use but not freed.
    const HANDLE block = GetClipboardData(format);
    const void* const memory = block ? GlobalLock(block) : nullptr;
    if (!memory) return std::nullopt;
    const ScopeExit unlock([&] { GlobalUnlock(block); });
    return use(memory, GlobalSize(block));
}

bool set_entry(const ClipboardEntry& entry) {
    Unique<HGLOBAL, GlobalFree> block(GlobalAlloc(GMEM_MOVEABLE, entry.bytes.size()));
    void* const memory = block ? GlobalLock(block.get()) : nullptr;
    if (!memory) return false;
    std::memcpy(memory, entry.bytes.data(), entry.bytes.size());
    GlobalUnlock(block.get());
    if (!SetClipboardData(entry.format, block.get())) return false;
    // After a successful SetClipboardData the system owns the block, and freeing it here would
    // destroy the clipboard's data. On the failing paths above, `block` still frees it.
    block.release();
    return true;
}

}  // namespace

std::uint32_t clipboard_format(std::string_view name) {
    return RegisterClipboardFormatW(widen(name).c_str());
}

ClipboardEntries text_clipboard_entries(std::string_view text) {
    const std::wstring units = widen(text);
    // Counts the terminating NUL, which the format requires: "Hi" takes (2 + 1) * 2 = 6 bytes.
    const std::size_t size = (units.size() + 1) * sizeof(wchar_t);
    return {{CF_UNICODETEXT, std::string(reinterpret_cast<const char*>(units.c_str()), size)}};
}

ClipboardEntries put_private_text(ClipboardEntries entries) {
    for (const std::string_view name : {kExcludeFromMonitors, kCanIncludeInHistory, kCanUploadToCloud}) {
        const std::uint32_t format = clipboard_format(name);
        // Drops an earlier entry of the same format, which could otherwise carry a different
        // value.
        std::erase_if(entries, [&](const ClipboardEntry& entry) { return entry.format == format; });
        entries.push_back({format, std::string(sizeof(DWORD), '\0')});
    }
    return entries;
}

std::optional<OpenedClipboard> OpenedClipboard::open() {
    // Windows lets in whoever names the same window as the present holder, and "no window" counts as one. So without a
    // window of its own, one thread could empty the clipboard while another is reading it.
    Unique<HWND, DestroyWindow> window(
        CreateWindowExW(0, L"STATIC", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr));
    if (!window || !OpenClipboard(window.get())) return std::nullopt;
    return OpenedClipboard(window.release());
}

void OpenedClipboard::close(HWND window) {
    // Closes before destroying the window under which the clipboard was opened.
    CloseClipboard();
    DestroyWindow(window);
}

std::vector<std::uint32_t> OpenedClipboard::formats() const {
    std::vector<std::uint32_t> formats;
    for (UINT format = 0; (format = EnumClipboardFormats(format)) != 0;)
        formats.push_back(format);
    return formats;
}

std::optional<std::string> OpenedClipboard::read(std::uint32_t format, std::size_t max_bytes) const {
    return with_data(format, [&](const void* memory, std::size_t size) -> std::optional<std::string> {
        if (size > max_bytes) return std::nullopt;
        return std::string(static_cast<const char*>(memory), size);
    });
}

std::optional<std::string> OpenedClipboard::read_text(std::size_t max_units) const {
    return with_data(CF_UNICODETEXT, [&](const void* memory, std::size_t size) {
        // Bounds the search for the NUL by the block's size, as the data may lack one. An odd last
        // byte is dropped: 7 bytes make 3 units.
        const std::wstring_view units(static_cast<const wchar_t*>(memory), std::min(size / sizeof(wchar_t), max_units));
        return narrow_lossy(units.substr(0, units.find(L'\0')));
    });
}

bool OpenedClipboard::replace(const ClipboardEntries& entries) {
    // Also makes the window the clipboard's owner, without which SetClipboardData would fail.
    if (!EmptyClipboard()) return false;
    for (const ClipboardEntry& entry : entries) {
        if (!entry.bytes.empty() && !set_entry(entry)) return false;
    }
    return true;
}

std::optional<OpenedClipboard> open_clipboard_retry(std::chrono::milliseconds patience) {
    // Counts only the pauses: 300 ms allows ten attempts, at 0 to 270. A patience of zero makes
    // none.
    for (auto waited = 0ms; waited < patience; waited += kOpenPause) {
        if (auto clipboard = OpenedClipboard::open()) return clipboard;
        std::this_thread::sleep_for(kOpenPause);
    }
    return std::nullopt;
}

ClipboardWrite set_clipboard_entries(const ClipboardEntries& entries) {
    std::optional<OpenedClipboard> clipboard = open_clipboard_retry();
    if (!clipboard) return ClipboardWrite::occupied;
    return clipboard->replace(entries) ? ClipboardWrite::done : ClipboardWrite::failed;
}

bool copy_text_task(std::string_view text) {
    return !text.empty() && set_clipboard_entries(text_clipboard_entries(text)) == ClipboardWrite::done;
}

}  // namespace quillet
