/*
 * Reads the arguments of a page call, checks their kind and throws an `ArgumentError` that names
 * key, command and reason when one does not fit. Required readers go through `value`; optional
 * ones ask `given` first and then use the required reader, so both refuse in the same words.
 * `value`, `text`, `body` and `header` hand out references or views into the call, which must
 * outlive them.
 */
#include "app/core/args.hpp"

#include <limits>

#include <fmt/format.h>

namespace quillet {

std::string type_mismatch(const Json& found, std::string_view expected) {
    return fmt::format("invalid type: {}, expected {}", found.type_name(), expected);
}

// Never returns, which is why callers may use the value they have just checked without an `else`.
void Args::refuse(std::string_view key, std::string_view reason) const {
    throw ArgumentError(fmt::format("invalid args `{}` for command `{}`: {}", key, call_.command, reason));
}

const Json& Args::value(std::string_view key) const {
    // Tested before the lookup, so that a call with bytes is told about its payload and not about
    // a missing key.
    if (call_.body) {
        refuse(key, fmt::format("command {} expected a value for key {} but the IPC call used a bytes payload",
                                call_.command, key));
    }
    // In arguments that are no object, `find` gives `end`, so the key is reported as missing. A
    // key that holds null is found, and the typed readers refuse it by its type.
    const auto found = call_.args.find(key);
    if (found == call_.args.end()) refuse(key, fmt::format("command {} missing required key {}", call_.command, key));
    return *found;
}

const std::string& Args::text(std::string_view key) const {
    const Json& found = value(key);
    if (!found.is_string()) refuse(key, type_mismatch(found, "a string"));
    return found.get_ref<const std::string&>();
}

bool Args::flag(std::string_view key) const {
    const Json& found = value(key);
    if (!found.is_boolean()) refuse(key, type_mismatch(found, "a boolean"));
    return found.get<bool>();
}

double Args::number(std::string_view key) const {
    const Json& found = value(key);
    // Whole numbers pass as well: 3 is read as 3.0.
    if (!found.is_number()) refuse(key, type_mismatch(found, "a number"));
    return found.get<double>();
}

std::uint64_t Args::uint64(std::string_view key) const {
    const Json& found = value(key);
    const auto whole = as_unsigned(found);
    if (!whole) refuse(key, type_mismatch(found, "a whole number that is not negative"));
    return *whole;
}

std::uint32_t Args::uint32(std::string_view key) const {
    const std::uint64_t whole = uint64(key);
    // 4294967295 still passes; 4294967296 is refused here, where the cast would have made it 0.
    if (whole > std::numeric_limits<std::uint32_t>::max()) {
        refuse(key, fmt::format("invalid value: {}, expected a number of 32 bits", whole));
    }
    return static_cast<std::uint32_t>(whole);
}

std::vector<std::string> Args::texts(std::string_view key) const {
    // `record` turns the error of `read_texts` into an `ArgumentError` for this key.
    return record(key, read_texts);
}

bool Args::given(std::string_view key) const {
    // A call with bytes counts as giving every key, so that it is refused like any other.
    return call_.body || !member(call_.args, key).is_null();
}

std::optional<std::string> Args::optional_text(std::string_view key) const {
    // Null gives none, but a value of another kind is still refused by `text`. The string is
    // copied, unlike the reference that `text` returns.
    return given(key) ? std::optional(text(key)) : std::nullopt;
}

std::optional<bool> Args::optional_flag(std::string_view key) const {
    return given(key) ? std::optional(flag(key)) : std::nullopt;
}

std::optional<double> Args::optional_number(std::string_view key) const {
    return given(key) ? std::optional(number(key)) : std::nullopt;
}

std::optional<std::uint64_t> Args::optional_uint64(std::string_view key) const {
    return given(key) ? std::optional(uint64(key)) : std::nullopt;
}

std::optional<std::string_view> Args::body() const {
    return call_.body;
}

std::optional<std::string_view> Args::header(std::string_view lower_case_name) const {
    // The name is compared exactly, so a capital letter in it finds nothing. The map's transparent
    // comparison takes the view without building a string.
    const auto found = call_.headers.find(lower_case_name);
    if (found == call_.headers.end()) return std::nullopt;
    return found->second;
}

// Returns its error instead of throwing, as it knows neither key nor command. An empty array gives
// an empty list, and the first element that is no string fails the whole: a 7 gives "invalid type:
// number, expected a string".
Result<std::vector<std::string>> read_texts(const Json& list) {
    if (!list.is_array()) return fail(type_mismatch(list, "a list of strings"));
    std::vector<std::string> texts;
    for (const Json& element : list) {
        if (!element.is_string()) return fail(type_mismatch(element, "a string"));
        texts.push_back(element.get<std::string>());
    }
    return texts;
}

}  // namespace quillet
