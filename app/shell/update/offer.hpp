// What the update service says about the newest version. Any thread.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "base/json.hpp"

namespace quillet::shell {

struct Offer {
    std::string version;
    /// The installer's name, which follows from the version and so is safe in a path.
    std::string file;
    std::uint64_t size = 0;
    /// In hexadecimal.
    std::string sha256;
    /// By language.
    std::map<std::string, std::string> notes;
};

void to_json(Json& json, const Offer& offer);

/// Compares as versions do.
using VersionNumbers = std::array<std::uint32_t, 3>;

[[nodiscard]] std::optional<VersionNumbers> version_numbers(std::string_view text);

using SignatureCheck = std::function<bool(std::string_view message, std::string_view signature)>;

/// The offer in a letter, which is not even read before its signature has been found good.
[[nodiscard]] Result<Offer> read_letter(std::string_view text, const SignatureCheck& is_signed);

}  // namespace quillet::shell
