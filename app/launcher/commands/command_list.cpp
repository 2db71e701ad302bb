#include "app/launcher/commands/command_list.hpp"

#include <algorithm>

#include "base/unicode.hpp"
#include "base/utf8.hpp"

namespace quillet::launcher {
namespace {

constexpr std::size_t kMaxCommandChars = 400;

/// An object, or its three values in an array.
std::optional<Saved> read_saved(const Json& element) {
    const bool listed = element.is_array() && element.size() == 3;
    const auto id = as_text(listed ? element[0] : member(element, "id"));
    const auto command = as_text(listed ? element[1] : member(element, "command"));
    const auto folder = as_text(listed ? element[2] : member(element, "folder"));
    if (!id || !command || !folder) return std::nullopt;
    return Saved{std::string(*id), std::string(*command), std::string(*folder)};
}

}  // namespace

void to_json(Json& json, const Saved& saved) {
    json = {{"id", saved.id}, {"command", saved.command}, {"folder", saved.folder}};
}

std::optional<std::vector<Saved>> read_commands(std::string_view bytes) {
    const Result<Json> json = read_json(bytes, {.refuse_repeated_keys = true});
    if (!json || !json->is_array()) return std::nullopt;
    std::vector<Saved> list;
    for (const Json& element : *json) {
        std::optional<Saved> saved = read_saved(element);
        if (!saved) return std::nullopt;
        list.push_back(*std::move(saved));
    }
    return list;
}

bool is_command_line(std::string_view command) {
    const std::u32string characters = decode_utf8(command);
    return !characters.empty() && characters.size() <= kMaxCommandChars && std::ranges::none_of(characters, is_control);
}

}  // namespace quillet::launcher
