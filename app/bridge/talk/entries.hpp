// Who said what in an agent's transcript. Any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillet::bridge {

/// Whose format a transcript has.
enum class TalkSource { claude, codex };

inline constexpr std::size_t kMaxMessageChars = 4000;

struct TalkEntry {
    /// "you", "agent" or "tool".
    std::string_view who;
    /// Masked, and cut to `kMaxMessageChars` or fewer.
    std::string text;
    /// Unix milliseconds; 0 when unknown.
    std::uint64_t at = 0;
};

/// The entries of one line, which may hold any bytes. Most lines have none.
[[nodiscard]] std::vector<TalkEntry> talk_entries(std::string_view line, TalkSource source);

}  // namespace quillet::bridge
