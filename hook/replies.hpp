// What the helper prints. The agents parse it, so every byte counts. An `answer` is Quillet's last line on the pipe,
// and is empty when there was none. Whatever is not understood leaves the decision to the agent's own prompt.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/json.hpp"

namespace quillet::hook {

/// The output for a canonical event, without its line feed; absent when the agent is to get none.
/// `question_input` and `always_suggestion` are those of `NormalizedHook`.
[[nodiscard]] std::optional<std::string> build_reply(std::string_view agent, std::string_view event,
                                                     std::string_view answer, const SortedJson& question_input = {},
                                                     const SortedJson& always_suggestion = {});

/// The output that has a stopping agent go on with the note in the answer; absent when it holds no note.
[[nodiscard]] std::optional<std::string> stop_handover_output(std::string_view answer, bool new_stop_form);

}  // namespace quillet::hook
