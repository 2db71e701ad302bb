#pragma once

#include <string_view>

#include <fmt/format.h>

namespace quillet {

/// Where diagnostics go. Any thread may write; a line that cannot be written is lost silently.
class Log {
public:
    virtual ~Log() = default;

    /// One line, which begins with its subject: `log.write_log("update: {}", error.text);`.
    template <class... Values>
    void write_log(fmt::format_string<Values...> format, Values&&... values) {
        append(fmt::format(format, std::forward<Values>(values)...));
    }

private:
    virtual void append(std::string_view message) = 0;
};

}  // namespace quillet
