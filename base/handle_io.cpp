#include "base/handle_io.hpp"

#include <algorithm>
#include <array>

#include "base/system_error.hpp"

namespace quillet {
namespace {

constexpr std::size_t kMaxTransferBytes = 16 * 1024 * 1024;
constexpr DWORD kChunkBytes = 8'192;

}  // namespace

DWORD transfer_size(std::size_t wanted) {
    return static_cast<DWORD>(std::min(wanted, kMaxTransferBytes));
}

std::string read_some(HANDLE handle) {
    std::array<char, kChunkBytes> chunk;
    DWORD count = 0;
    if (!ReadFile(handle, chunk.data(), kChunkBytes, &count, nullptr)) return {};
    return std::string(chunk.data(), count);
}

std::string read_to_end(HANDLE handle) {
    std::string bytes;
    for (std::string chunk = read_some(handle); !chunk.empty(); chunk = read_some(handle))
        bytes += chunk;
    return bytes;
}

Result<void> write_all(HANDLE handle, std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD count = 0;
        if (!WriteFile(handle, bytes.data(), transfer_size(bytes.size()), &count, nullptr)) return fail(last_error());
        if (count == 0) return fail(win32_error(ERROR_WRITE_FAULT));
        bytes.remove_prefix(count);
    }
    return {};
}

}  // namespace quillet
