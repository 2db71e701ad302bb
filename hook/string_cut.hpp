// Keeps a message small whatever an agent sends. Only string values are cut, never keys.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "base/json.hpp"

namespace quillet::hook {

inline constexpr std::size_t kStringLimitBytes = 2'000;
/// The island shows an edit's old and new text as a diff, so these get more room: each, and all of one event together.
inline constexpr std::size_t kDiffTextLimitBytes = 262'144;
inline constexpr std::size_t kDiffBudgetBytes = 524'288;

/// Shortens the text to whole characters within the limit and adds an ellipsis. Tells whether it did.
bool cut_string(std::string& text, std::size_t limit);

/// Cuts every string in the value, at any depth, to `kStringLimitBytes`.
void cut_all_strings(SortedJson& value);

/// Whether `cut_all_strings` would change the value.
[[nodiscard]] bool has_long_string(const SortedJson& value);

struct DiffBudget {
    std::size_t bytes_left = kDiffBudgetBytes;
    bool truncated = false;  ///< A diff text was cut.
};

/// The keys of an edit's old and new texts: Claude Code's, then Copilot CLI's.
inline constexpr std::string_view kEditTextKeys[] = {"old_string", "new_string", "content",
                                                     "old_str",    "new_str",    "file_text"};
/// Codex's patch holds the whole change, every file's old and new lines, in its one text.
inline constexpr std::string_view kPatchTextKeys[] = {"command"};

/// Like `cut_all_strings`, but the strings under the text keys draw on the budget instead, in the order in which they
/// are written.
void cut_diff_strings(SortedJson& value, DiffBudget& budget, std::span<const std::string_view> text_keys);

}  // namespace quillet::hook
