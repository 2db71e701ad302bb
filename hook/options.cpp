#include "hook/options.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

#include "base/text.hpp"
#include "base/utf8.hpp"

namespace quillet::hook {
namespace {

using Version = std::array<std::uint32_t, 3>;

constexpr Version kFirstVersionWithNewStopForm = {2, 1, 163};

/// The first three runs of digits. One that is missing or too large counts as 0.
Version version_in(std::string_view text) {
    Version version{};
    auto position = text.begin();
    for (std::uint32_t& number : version) {
        const auto start = std::find_if(position, text.end(), is_ascii_digit);
        position = std::find_if_not(start, text.end(), is_ascii_digit);
        number = parse_integer<std::uint32_t>({start, position}).value_or(0);
    }
    return version;
}

}  // namespace

std::string variable_text(const Environment& environment, std::string_view name) {
    std::optional<std::string> value = environment(name);
    return value && is_valid_utf8(*value) ? *std::move(value) : std::string();
}

bool wants_statusline(std::span<const std::string> arguments) {
    return std::ranges::find(arguments, "--statusline") != arguments.end();
}

HookArgs parse_hook_args(std::span<const std::string> arguments) {
    HookArgs args;
    for (std::size_t at = 0; at < arguments.size(); ++at) {
        if (arguments[at] == "--agent") {
            args.agent = ++at < arguments.size() ? arguments[at] : std::string();
        } else if (args.event.empty()) {
            args.event = arguments[at];
        }
    }
    return args;
}

bool has_new_stop_form(std::string_view ai_agent) {
    const auto rest = strip_prefix(ai_agent, "claude-code");
    return rest && version_in(*rest) >= kFirstVersionWithNewStopForm;
}

}  // namespace quillet::hook
