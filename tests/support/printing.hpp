#pragma once

#include <ostream>

#include "base/json.hpp"
#include "base/path.hpp"
#include "base/result.hpp"

// How a failed expectation shows the project's values. Part of every test program's precompiled header.

NLOHMANN_JSON_NAMESPACE_BEGIN

inline void PrintTo(const ordered_json& value, std::ostream* out) {
    *out << quillet::write_json(value);
}

inline void PrintTo(const json& value, std::ostream* out) {
    *out << quillet::write_json(value);
}

NLOHMANN_JSON_NAMESPACE_END

namespace quillet {

inline void PrintTo(const Path& path, std::ostream* out) {
    *out << path.text();
}

inline void PrintTo(const Error& error, std::ostream* out) {
    *out << error.text;
}

}  // namespace quillet
