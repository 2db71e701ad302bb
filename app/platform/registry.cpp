#include "app/platform/registry.hpp"

#include <cstring>

#include "app/platform/errors.hpp"
#include "base/handle.hpp"
#include "base/wide.hpp"

namespace quillet {
namespace {

constexpr DWORD kFirstGuessBytes = 512;

Result<std::string> read_value(const RegistryValue& value, DWORD accepted_types) {
    const std::wstring key = widen(value.key);
    const std::wstring name = widen(value.name);
    std::string bytes;
    DWORD size = kFirstGuessBytes;
    LSTATUS status = ERROR_MORE_DATA;
    while (status == ERROR_MORE_DATA) {
        bytes.resize(size);
        status = RegGetValueW(value.root, key.c_str(), name.c_str(), accepted_types, nullptr, bytes.data(), &size);
    }
    RETURN_IF_ERROR(check_win32_code(status));
    bytes.resize(size);
    return bytes;
}

Result<void> write_value(const RegistryValue& value, DWORD type, const void* data, std::size_t size) {
    return check_win32_code(RegSetKeyValueW(value.root, widen(value.key).c_str(), widen(value.name).c_str(), type, data,
                                            static_cast<DWORD>(size)));
}

}  // namespace

Result<std::string> read_registry_text(const RegistryValue& value) {
    ASSIGN_OR_RETURN(const std::string bytes, read_value(value, RRF_RT_REG_SZ));
    std::wstring text(bytes.size() / sizeof(wchar_t), L'\0');
    std::memcpy(text.data(), bytes.data(), text.size() * sizeof(wchar_t));
    return narrow(text.c_str());
}

Result<std::string> read_registry_bytes(const RegistryValue& value) {
    return read_value(value, RRF_RT_REG_BINARY);
}

Result<void> write_registry_text(const RegistryValue& value, std::string_view text) {
    const std::wstring wide = widen(text);
    return write_value(value, REG_SZ, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
}

Result<void> write_registry_bytes(const RegistryValue& value, std::string_view bytes) {
    return write_value(value, REG_BINARY, bytes.data(), bytes.size());
}

Result<void> remove_registry_value(const RegistryValue& value) {
    return check_win32_code(RegDeleteKeyValueW(value.root, widen(value.key).c_str(), widen(value.name).c_str()));
}

}  // namespace quillet
