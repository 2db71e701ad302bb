// Cuts a transcript into pages by byte offsets. Paging either way always moves on, and gives each entry once; only a
// line that does not fit into a window is passed over. Any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "app/bridge/talk/entries.hpp"

namespace quillet::bridge {

inline constexpr std::uint64_t kTalkWindowBytes = 1 << 20;

/// The part of a transcript that is read for one page.
struct TalkWindow {
    std::uint64_t start = 0;
    std::uint64_t size = 0;
    bool forward = false;
    /// The caller's offset lay beyond the end, so this is the newest page instead.
    bool fresh = false;
};

struct TalkPage {
    /// Oldest first. The entries of one line are never parted.
    std::vector<TalkEntry> said;
    /// The `before` of the older page, and the `after` of the newer one.
    std::uint64_t from = 0;
    std::uint64_t to = 0;
    bool older = false;
    bool fresh = false;
};

/// `after` wins over `before`; with neither, it is the end of the transcript.
[[nodiscard]] TalkWindow talk_window(std::uint64_t length, std::optional<std::uint64_t> after,
                                     std::optional<std::uint64_t> before);

/// `bytes` are those of the window.
[[nodiscard]] TalkPage talk_page(const TalkWindow& window, std::string_view bytes, TalkSource source);

}  // namespace quillet::bridge
