// The parts of crypto.hpp that Windows itself provides: random numbers and DPAPI.
#include <windows.h>

#include <bcrypt.h>
#include <wincrypt.h>

#include <utility>

#include "app/platform/crypto.hpp"
#include "base/fatal.hpp"

namespace quillet {
namespace {

/// What DPAPI hands back. It may be a secret, so it is wiped before it is freed.
class OutputBlob {
public:
    OutputBlob() = default;
    OutputBlob(const OutputBlob&) = delete;
    OutputBlob& operator=(const OutputBlob&) = delete;
    ~OutputBlob() {
        if (blob_.pbData == nullptr) return;
        SecureZeroMemory(blob_.pbData, blob_.cbData);
        LocalFree(blob_.pbData);
    }

    DATA_BLOB* put() { return &blob_; }
    std::string bytes() const { return {blob_.pbData, blob_.pbData + blob_.cbData}; }

private:
    DATA_BLOB blob_{};
};

/// Runs CryptProtectData or CryptUnprotectData, which are called alike.
template <typename Function>
std::optional<std::string> run_dpapi(Function function, std::string_view bytes) {
    if (!std::in_range<DWORD>(bytes.size())) return std::nullopt;
    DATA_BLOB input{static_cast<DWORD>(bytes.size()), reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data()))};
    OutputBlob output;
    if (!function(&input, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, output.put())) {
        return std::nullopt;
    }
    return output.bytes();
}

}  // namespace

std::string random_bytes(std::size_t count) {
    std::string bytes(count, '\0');
    const bool filled =
        std::in_range<ULONG>(count) && BCryptGenRandom(nullptr, reinterpret_cast<UCHAR*>(bytes.data()),
                                                       static_cast<ULONG>(count), BCRYPT_USE_SYSTEM_PREFERRED_RNG) >= 0;
    ensure(filled, "Windows has random numbers");
    return bytes;
}

std::optional<std::string> seal_for_user(std::string_view bytes) {
    return run_dpapi(CryptProtectData, bytes);
}

std::optional<std::string> unseal_for_user(std::string_view sealed) {
    return run_dpapi(CryptUnprotectData, sealed);
}

}  // namespace quillet
