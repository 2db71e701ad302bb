#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "base/result.hpp"

namespace quillet {

/// Keeps an object's members in the order in which they were read or added.
using Json = nlohmann::ordered_json;
/// Keeps an object's members sorted by key.
using SortedJson = nlohmann::json;

struct JsonOptions {
    /// Otherwise the last of a repeated key wins.
    bool refuse_repeated_keys = false;
};

/// Reads exactly one value. Integers of up to 64 bits stay exact and a lone surrogate escape becomes U+FFFD. Bad UTF-8,
/// a byte order mark, trailing text and more than 128 levels of nesting are errors.
[[nodiscard]] Result<Json> read_json(std::string_view text, JsonOptions options = {});
[[nodiscard]] Result<SortedJson> read_sorted_json(std::string_view text, JsonOptions options = {});

/// Without any white space. Bad UTF-8 in a string becomes U+FFFD.
[[nodiscard]] std::string write_json(const Json& value);
[[nodiscard]] std::string write_json(const SortedJson& value);
/// One member a line, indented by two spaces, with nothing after the last brace.
[[nodiscard]] std::string write_pretty_json(const Json& value);

// Tolerant look-ups for JSON from outside: whatever is missing or of another kind is absent.

/// The member of that key, or a null value when there is none or `object` is no object. Calls can be nested.
template <class J>
[[nodiscard]] const J& member(const J& object, std::string_view key) {
    static const J absent;
    if (!object.is_object()) return absent;
    const auto found = object.find(key);
    return found == object.end() ? absent : *found;
}

/// The view lives as long as the value.
template <class J>
[[nodiscard]] std::optional<std::string_view> as_text(const J& value) {
    if (!value.is_string()) return std::nullopt;
    return value.template get_ref<const std::string&>();
}

template <class J>
[[nodiscard]] std::optional<bool> as_flag(const J& value) {
    if (!value.is_boolean()) return std::nullopt;
    return value.template get<bool>();
}

template <class J>
[[nodiscard]] std::optional<double> as_number(const J& value) {
    if (!value.is_number()) return std::nullopt;
    return value.template get<double>();
}

/// Only a number that was written as an integer and is not negative.
template <class J>
[[nodiscard]] std::optional<std::uint64_t> as_unsigned(const J& value) {
    if (!value.is_number_integer()) return std::nullopt;
    if (!value.is_number_unsigned() && value.template get<std::int64_t>() < 0) return std::nullopt;
    return value.template get<std::uint64_t>();
}

/// The text of a member, empty when it is missing or no text.
template <class J>
[[nodiscard]] std::string_view text_at(const J& object, std::string_view key) {
    return as_text(member(object, key)).value_or("");
}

}  // namespace quillet

/// An absent optional is written as null.
template <class T>
struct nlohmann::adl_serializer<std::optional<T>> {
    template <class J>
    static void to_json(J& json, const std::optional<T>& value) {
        json = value ? J(*value) : J();
    }
};
