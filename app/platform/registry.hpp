// Single values of the registry. A missing key or value is `not_found`. Any thread.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "base/result.hpp"

namespace quillet {

/// Where a value is: `RegistryValue{HKEY_CURRENT_USER, R"(Software\Example)", "Name"}`.
struct RegistryValue {
    HKEY root;
    std::string_view key;
    std::string_view name;  ///< Empty for the key's default value.
};

/// A string value up to its first NUL, with variables expanded where its type asks for that. Other types fail.
[[nodiscard]] Result<std::string> read_registry_text(const RegistryValue& value);
/// A binary value. Other types fail.
[[nodiscard]] Result<std::string> read_registry_bytes(const RegistryValue& value);

/// These create the key when it is missing.
[[nodiscard]] Result<void> write_registry_text(const RegistryValue& value, std::string_view text);
[[nodiscard]] Result<void> write_registry_bytes(const RegistryValue& value, std::string_view bytes);

[[nodiscard]] Result<void> remove_registry_value(const RegistryValue& value);

}  // namespace quillet
