#pragma once

#include <cstdint>
#include <string>

#include "base/json.hpp"

namespace quillet::phone {

/// One shared picture.
struct Link {
    /// What the store calls it.
    std::string id;
    /// Base64url. It opens the picture, and the store never sees it.
    std::string key;
    /// Takes the picture down. Until then the store knows only its hash.
    std::string pass;
    std::string name;
    /// A digest of the file's path, size and time: the same for as long as the file is.
    std::string of;
    /// When the store drops the picture, in Unix milliseconds.
    std::uint64_t ends = 0;
};

/// The stored form, with the secrets.
void to_json(Json& json, const Link& link);
[[nodiscard]] Result<Link> link_from_value(const Json& value);

}  // namespace quillet::phone
