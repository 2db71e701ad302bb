#include "base/handle_io.hpp"

#include <algorithm>

#include "base/system_error.hpp"

namespace quillet {
namespace {

constexpr std::size_t kMaxTransferBytes = 16 * 1024 * 1024;

}  // namespace

DWORD transfer_size(std::size_t wanted) {
    return static_cast<DWORD>(std::min(wanted, kMaxTransferBytes));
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
