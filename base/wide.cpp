#include "base/wide.hpp"

#include "base/utf8.hpp"

namespace quillet {

static_assert(sizeof(wchar_t) == sizeof(char16_t));

std::wstring widen(std::string_view text) {
    const std::u16string units = utf8_to_utf16(text);
    return {units.begin(), units.end()};
}

std::string narrow(std::wstring_view text) {
    return utf16_to_utf8(std::u16string(text.begin(), text.end()));
}

std::string narrow_lossy(std::wstring_view text) {
    return lossy_utf8(narrow(text));
}

}  // namespace quillet
