// What the files behind crypto.hpp share in their use of libgcrypt. Nothing else includes this.
#pragma once

#include <gcrypt.h>

#include <memory>
#include <string_view>

#include "base/fatal.hpp"

namespace quillet::gcrypt {

template <typename T, void (*Release)(T*)>
using Owner = std::unique_ptr<T, std::integral_constant<decltype(Release), Release>>;

/// Sets the library up, once. Must come before any other call into it.
inline void start() {
    [[maybe_unused]] static const bool started = [] {
        ensure(gcry_check_version(GCRYPT_VERSION) != nullptr, "libgcrypt is as new as its header");
        // The keys live in ordinary strings anyway, and a fixed pool of locked pages could run out.
        gcry_control(GCRYCTL_DISABLE_SECMEM, 0);
        gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
        return true;
    }();
}

/// For calls that can fail only through a mistake of ours or for lack of memory.
inline void require(gcry_error_t error) {
    if (error != 0) fatal(gcry_strerror(error));
}

/// Never null: to libgcrypt a null buffer means something else than an empty one.
inline const char* data(std::string_view bytes) {
    return bytes.empty() ? "" : bytes.data();
}

}  // namespace quillet::gcrypt
