#pragma once

#include <expected>
#include <string>
#include <utility>

namespace quillet {

/// The few causes of failure that callers tell apart.
enum class ErrorKind { other, not_found, already_exists, access_denied };

/// An expected failure. The text is fit for the log and for the page.
struct Error {
    std::string text;
    ErrorKind kind = ErrorKind::other;

    bool operator==(const Error&) const = default;
};

template <class T>
using Result = std::expected<T, Error>;

/// What a function returns to fail: `return fail("too large");`.
[[nodiscard]] inline std::unexpected<Error> fail(Error error) {
    return std::unexpected(std::move(error));
}

[[nodiscard]] inline std::unexpected<Error> fail(std::string text, ErrorKind kind = ErrorKind::other) {
    return fail(Error{std::move(text), kind});
}

}  // namespace quillet

/// Evaluates a `Result` and leaves the function with its error, if it has one.
#define RETURN_IF_ERROR(...)                                           \
    do {                                                               \
        if (auto checked_result = (__VA_ARGS__); !checked_result)      \
            return ::quillet::fail(std::move(checked_result).error()); \
    } while (false)

/// `ASSIGN_OR_RETURN(auto bytes, read_file(path));` takes the value, or leaves the function with the error.
#define ASSIGN_OR_RETURN(target, ...) QUILLET_ASSIGN_OR_RETURN(QUILLET_JOIN(result_, __LINE__), target, __VA_ARGS__)

#define QUILLET_ASSIGN_OR_RETURN(result, target, ...)               \
    auto result = (__VA_ARGS__);                                    \
    if (!result) return ::quillet::fail(std::move(result).error()); \
    target = *std::move(result)
#define QUILLET_JOIN(a, b) QUILLET_JOIN_EXPANDED(a, b)
#define QUILLET_JOIN_EXPANDED(a, b) a##b
