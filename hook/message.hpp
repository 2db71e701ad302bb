// Every agent describes its events in its own JSON. Quillet gets them in one vocabulary: the agent's object on one
// line, with sorted keys, bounded strings, and a few keys of our own that begin with "quillet_".
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/json.hpp"
#include "hook/options.hpp"

namespace quillet::hook {

/// The message, and what the helper keeps back to answer the agent with. What is kept back is never cut.
struct NormalizedHook {
    std::string line;   ///< Ends in a line feed.
    std::string event;  ///< Canonical.
    /// The tool's input when the agent asks the user questions; otherwise null.
    SortedJson question_input;
    /// The permission rules that the answer "always" saves; null when the agent suggests none.
    SortedJson always_suggestion;
    /// The agent is stopping, and can be given a note to go on with.
    bool takes_next = false;
};

/// Nothing when the input is not a JSON object. `process_folder` stands in for a working folder that it does not name.
[[nodiscard]] std::optional<NormalizedHook> normalize_payload(std::string_view input, const HookArgs& args,
                                                              std::string_view process_folder,
                                                              const Environment& environment);

/// The line with the helper's ancestors as its first member, if there are any.
[[nodiscard]] std::string with_parents(std::string line, std::span<const std::uint32_t> process_ids);

}  // namespace quillet::hook
