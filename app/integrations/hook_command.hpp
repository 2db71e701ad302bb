// The command lines by which the agents start the hook helper.
#pragma once

#include <string>
#include <string_view>

#include "base/path.hpp"

namespace quillet::integrations {

/// A command that holds this is ours, wherever the helper lay when it was written.
inline constexpr std::string_view kHelperName = "quillet-hook";

/// Who will read the command.
enum class QuoteStyle {
    bash,        ///< "C:/Users/me/quillet-hook.exe"
    powershell,  ///< & 'C:\Users\me\quillet-hook.exe'
    plain,       ///< C:\Users\me\quillet-hook.exe, in double quotes unless every character is harmless
};

/// The quoted path, a space and the arguments, which are written as they are.
[[nodiscard]] std::string quote_command(const Path& helper, QuoteStyle style, std::string_view arguments);

/// Whether the text of a JSON file or a plugin holds the path, in any of the ways in which we write it.
[[nodiscard]] bool mentions_helper(std::string_view text, const Path& helper);

}  // namespace quillet::integrations
