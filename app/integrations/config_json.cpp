#include "app/integrations/config_json.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "base/surrogates.hpp"
#include "base/text.hpp"
#include "base/utf8.hpp"

namespace quillet::integrations {
namespace {

/// A file of nothing but white space stands for an empty object.
bool root_is_blank(std::string_view content) {
    return trim_ascii(without_bom(content), " \t\r\n").empty();
}

/// The size of a number, however it is spelt: `digits` times ten to the power of `exponent`.
struct Decimal {
    std::string digits;
    std::int64_t exponent = 0;

    bool operator==(const Decimal&) const = default;
};

Decimal decimal_of(std::string_view number) {
    const std::string lower = ascii_lower(trim_ascii(number, "-"));
    const auto [mantissa, power] =
        split_once(lower, "e").value_or(std::pair<std::string_view, std::string_view>(lower, "0"));
    const auto [whole, fraction] = split_once(mantissa, ".").value_or(std::pair(mantissa, std::string_view()));
    const std::string digits = join({whole, fraction}, "");
    const std::string_view significant = trim_ascii(digits, "0");
    if (significant.empty()) return {};
    const auto trailing_zeros = static_cast<std::int64_t>(digits.size() - 1 - digits.find_last_not_of('0'));
    return {std::string(significant), parse_integer<int>(power).value_or(0) + trailing_zeros - std::ssize(fraction)};
}

bool survives_rewriting(std::string_view number) {
    if (parse_integer<std::uint64_t>(number)) return true;
    const Result<Json> value = read_json(number);
    return value && decimal_of(write_json(*value)) == decimal_of(number);
}

/// The UTF-16 unit of the \u escape that the text starts with; 0 when it starts with none.
char32_t escaped_unit(std::string_view text) {
    return text.starts_with("\\u") ? parse_integer<std::uint16_t>(text.substr(2, 4), 16).value_or(0) : 0;
}

/// Says which value of a valid JSON text would change if the text were read and written again, if any would.
std::optional<std::string> find_fragile_value(std::string_view text) {
    constexpr std::size_t kUnitEscapeSize = 6;
    const auto found = [&](std::string_view what, std::size_t at) {
        return fmt::format("{} at line {}", what, std::ranges::count(text.substr(0, at), '\n') + 1);
    };
    bool in_string = false;
    for (std::size_t at = 0, size = 0; at < text.size(); at += size) {
        size = 1;
        if (text[at] == '"') {
            in_string = !in_string;
        } else if (text[at] == '\\') {
            const char32_t unit = escaped_unit(text.substr(at));
            const bool pair =
                is_high_surrogate(unit) && is_low_surrogate(escaped_unit(text.substr(at + kUnitEscapeSize)));
            if (!pair && (is_high_surrogate(unit) || is_low_surrogate(unit))) return found("unpaired surrogate", at);
            size = pair ? 2 * kUnitEscapeSize : 2;
        } else if (!in_string && (text[at] == '-' || is_ascii_digit(text[at]))) {
            const std::string_view number = text.substr(at, text.find_first_not_of("0123456789.eE+-", at) - at);
            if (!survives_rewriting(number)) return found("number that cannot be kept exactly", at);
            size = number.size();
        }
    }
    return std::nullopt;
}

std::string invalid_json(std::string_view file, std::string_view error, const Translator& translator) {
    return translator.tr(
        "{file} isn't valid JSON ({error}). Fix or move it, then try again — Quillet won't overwrite it.",
        {{"file", file}, {"error", error}});
}

}  // namespace

Result<Json> parse_config_object(const Content& content, std::string_view file, const Translator& translator,
                                 JsonOptions options) {
    if (!content || root_is_blank(*content)) return Json::object();
    const std::string_view text = without_bom(*content);

    Result<Json> value = read_json(text, options);
    if (!value) return fail(invalid_json(file, value.error().text, translator));
    if (!value->is_object()) {
        return fail(translator.tr("{file} isn't a JSON object — Quillet won't touch it.", {{"file", file}}));
    }
    return value;
}

Editor json_editor(std::string file, JsonStep step, const Translator& translator) {
    return [file = std::move(file), step = std::move(step), &translator](const Content& content) -> Result<EditResult> {
        // Only the last of a repeated key would be written back, and the others lost without a word.
        ASSIGN_OR_RETURN(Json root, parse_config_object(content, file, translator, {.refuse_repeated_keys = true}));
        EditResult result;
        if (content) {
            if (const auto fragile = find_fragile_value(*content))
                return fail(invalid_json(file, *fragile, translator));
            // A blank file has no object to show, only its own lines, and the empty file none at all.
            result.shown = root_is_blank(*content) ? std::string(without_bom(*content)) : write_pretty_json(root);
        }
        ASSIGN_OR_RETURN(const FileFate fate, step(root));
        if (fate == FileFate::keep) result.next = write_pretty_json(root) + '\n';
        return result;
    };
}

}  // namespace quillet::integrations
