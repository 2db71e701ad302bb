#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "base/json.hpp"

namespace quillet::recorder {

/// This program's path with `suffix` added.
[[nodiscard]] std::wstring beside_program(std::wstring_view suffix);

/// Appends one line to the record. Lines of several processes never mix.
void record(std::string_view what, Json details = Json::object());

/// Says why on standard error, and ends the process.
[[noreturn]] void fail(std::string_view reason);

}  // namespace quillet::recorder
