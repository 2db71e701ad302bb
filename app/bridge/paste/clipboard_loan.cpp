#include "app/bridge/paste/clipboard_loan.hpp"

#include <algorithm>
#include <chrono>
#include <tuple>

namespace quillet::bridge {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t kMaxSavedBytes = 128 << 20;
/// A program may render each of its formats only when it is asked for it, and slowly.
constexpr auto kLongestSave = 600ms;
/// Whoever is pasting may hold the clipboard for longer than the usual wait.
constexpr auto kOpenPatience = 600ms;

/// The others are handles, or point into the program that set them.
bool is_plain_bytes(std::uint32_t format) {
    constexpr std::uint32_t kLastDisplayFormat = 0x8F;
    const bool gdi =
        format == CF_BITMAP || format == CF_METAFILEPICT || format == CF_PALETTE || format == CF_ENHMETAFILE;
    const bool display = format >= CF_OWNERDISPLAY && format <= kLastDisplayFormat;
    const bool owned = format >= CF_PRIVATEFIRST && format <= CF_GDIOBJLAST;
    const bool ole = format == clipboard_format("DataObject") || format == clipboard_format("Ole Private Data");
    return !gdi && !display && !owned && !ole;
}

/// Whether Windows will make this format again from one that is saved.
bool follows_from(std::uint32_t format, const ClipboardEntries& saved) {
    const auto has = [&](std::uint32_t source) {
        return std::ranges::count(saved, source, &ClipboardEntry::format) > 0;
    };
    if (format == CF_TEXT || format == CF_OEMTEXT || format == CF_LOCALE) return has(CF_UNICODETEXT);
    return (format == CF_DIB && has(CF_DIBV5)) || (format == CF_DIBV5 && has(CF_DIB));
}

ClipboardEntries save(const OpenedClipboard& clipboard) {
    const auto deadline = std::chrono::steady_clock::now() + kLongestSave;
    ClipboardEntries saved;
    std::size_t room = kMaxSavedBytes;
    for (const std::uint32_t format : clipboard.formats()) {
        if (!is_plain_bytes(format) || follows_from(format, saved)) continue;
        if (std::optional<std::string> bytes = clipboard.read(format, room)) {
            room -= bytes->size();
            saved.push_back({format, *std::move(bytes)});
        }
        if (std::chrono::steady_clock::now() > deadline) break;
    }
    // It was offered to the clipboard histories when the user copied it.
    return saved.empty() ? saved : put_private_text(std::move(saved));
}

}  // namespace

std::optional<ClipboardLoan> ClipboardLoan::replace_with(const ClipboardEntries& entries) {
    ClipboardLoan loan;
    {
        std::optional<OpenedClipboard> clipboard = open_clipboard_retry(kOpenPatience);
        if (!clipboard) return std::nullopt;
        loan.saved_ = save(*clipboard);
        if (!clipboard->replace(entries)) {
            std::ignore = clipboard->replace(loan.saved_);
            return std::nullopt;
        }
    }
    // Closing counts as a change too.
    loan.sequence_ = GetClipboardSequenceNumber();
    return loan;
}

void ClipboardLoan::give_back() const {
    std::optional<OpenedClipboard> clipboard = open_clipboard_retry(kOpenPatience);
    if (clipboard && GetClipboardSequenceNumber() == sequence_) std::ignore = clipboard->replace(saved_);
}

}  // namespace quillet::bridge
