// The one way to the clipboard. Any thread; a call may wait about 300 ms for another program to let go of it, and for
// as long as that program takes to render what it promised.
#pragma once

#include <windows.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/handle.hpp"

namespace quillet {

struct ClipboardEntry {
    /// A standard format such as CF_UNICODETEXT, or one from `clipboard_format`.
    std::uint32_t format = 0;
    std::string bytes;

    bool operator==(const ClipboardEntry&) const = default;
};

using ClipboardEntries = std::vector<ClipboardEntry>;

enum class ClipboardWrite {
    done,
    occupied,  ///< It could not be opened, and is untouched.
    failed,    ///< It may have been emptied, and holds the entries that were set before the failure.
};

/// Formats by which a program asks that its content be neither watched, nor kept, nor sent to other devices.
inline constexpr std::string_view kExcludeFromMonitors = "ExcludeClipboardContentFromMonitorProcessing";
inline constexpr std::string_view kCanIncludeInHistory = "CanIncludeInClipboardHistory";
inline constexpr std::string_view kCanUploadToCloud = "CanUploadToCloudClipboard";

/// The number of a named format, which is registered if it is new.
[[nodiscard]] std::uint32_t clipboard_format(std::string_view name);

/// One CF_UNICODETEXT entry.
[[nodiscard]] ClipboardEntries text_clipboard_entries(std::string_view text);

/// The entries followed by the three formats above, each with a zero value.
[[nodiscard]] ClipboardEntries put_private_text(ClipboardEntries entries);

/// Keeps the clipboard open, and everybody else out of it, while it lives. It stays on the thread that opened it.
class OpenedClipboard {
public:
    /// One attempt; nothing when the clipboard is occupied.
    [[nodiscard]] static std::optional<OpenedClipboard> open();

    /// In the order in which they were set, followed by those that Windows can convert them to.
    [[nodiscard]] std::vector<std::uint32_t> formats() const;

    /// Nothing when the format is absent, unreadable or larger than `max_bytes`. Not for formats whose data is a GDI
    /// object. Windows may have padded the bytes.
    [[nodiscard]] std::optional<std::string> read(
        std::uint32_t format, std::size_t max_bytes = std::numeric_limits<std::size_t>::max()) const;

    /// The text up to its first NUL, as valid UTF-8. It is cut after `max_units` UTF-16 units.
    [[nodiscard]] std::optional<std::string> read_text(
        std::size_t max_units = std::numeric_limits<std::size_t>::max()) const;

    /// Empties the clipboard and sets the entries in their order, leaving out those without bytes.
    [[nodiscard]] bool replace(const ClipboardEntries& entries);

private:
    static void close(HWND window);

    explicit OpenedClipboard(HWND window) : window_(window) {}

    Unique<HWND, close> window_;
};

/// `OpenedClipboard::open`, tried again and again for about `patience`.
[[nodiscard]] std::optional<OpenedClipboard> open_clipboard_retry(
    std::chrono::milliseconds patience = std::chrono::milliseconds(300));

/// Opens the clipboard, replaces its content and closes it.
[[nodiscard]] ClipboardWrite set_clipboard_entries(const ClipboardEntries& entries);

/// Whether the text is now on the clipboard. An empty text is refused.
[[nodiscard]] bool copy_text_task(std::string_view text);

}  // namespace quillet
