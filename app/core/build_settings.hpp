#pragma once

#include <string_view>

namespace quillet {

/// What is fixed when the program is linked. The values come from the CMake cache (cmake/programs.cmake).
struct BuildSettings {
    std::string_view version;
    std::string_view service_host;
    std::string_view webview2_host;
    std::string_view application_id;
    /// The Ed25519 public key that signs update letters.
    std::string_view update_key_hex;
};

/// Defined in a generated file. Only `main` reads it; everything else is handed what it needs.
extern const BuildSettings kBuildSettings;

}  // namespace quillet
