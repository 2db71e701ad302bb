#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.hpp"
#include "base/result.hpp"

namespace quillet {

/// One call from the page.
struct PageCall {
    std::string command;
    /// The named arguments; null for a call that carries bytes.
    Json args;
    /// The bytes of a call that carries them, whose arguments are then its headers.
    std::optional<std::string> body;
    /// By lower-case name.
    std::map<std::string, std::string, std::less<>> headers;
};

/// Thrown by `Args`; the command table answers the call with its text.
struct ArgumentError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// A command's view of its call. Each reader throws `ArgumentError` when the key is missing or holds another kind, so a
/// command takes all its arguments first, each in a statement of its own: the first bad one is the one reported.
class Args {
public:
    explicit Args(const PageCall& call) : call_(call) {}

    [[nodiscard]] const std::string& text(std::string_view key) const;
    [[nodiscard]] bool flag(std::string_view key) const;
    [[nodiscard]] double number(std::string_view key) const;
    [[nodiscard]] std::uint32_t uint32(std::string_view key) const;
    [[nodiscard]] std::uint64_t uint64(std::string_view key) const;
    [[nodiscard]] std::vector<std::string> texts(std::string_view key) const;
    /// Any JSON value, null included.
    [[nodiscard]] const Json& value(std::string_view key) const;

    // A missing key and null both mean none.
    [[nodiscard]] std::optional<std::string> optional_text(std::string_view key) const;
    [[nodiscard]] std::optional<bool> optional_flag(std::string_view key) const;
    [[nodiscard]] std::optional<double> optional_number(std::string_view key) const;
    [[nodiscard]] std::optional<std::uint64_t> optional_uint64(std::string_view key) const;

    /// Reads an object with `read`, whose error becomes the argument error's reason.
    template <class T>
    [[nodiscard]] T record(std::string_view key, Result<T> (*read)(const Json&)) const {
        Result<T> record = read(value(key));
        if (!record) refuse(key, record.error().text);
        return *std::move(record);
    }

    /// Absent when the call carries JSON arguments.
    [[nodiscard]] std::optional<std::string_view> body() const;
    [[nodiscard]] std::optional<std::string_view> header(std::string_view lower_case_name) const;

private:
    [[nodiscard]] bool given(std::string_view key) const;
    [[noreturn]] void refuse(std::string_view key, std::string_view reason) const;

    const PageCall& call_;
};

/// The reason for refusing a value of the wrong kind, such as "invalid type: string, expected a boolean".
[[nodiscard]] std::string type_mismatch(const Json& found, std::string_view expected);

/// Reads an array that holds nothing but strings.
[[nodiscard]] Result<std::vector<std::string>> read_texts(const Json& list);

}  // namespace quillet
