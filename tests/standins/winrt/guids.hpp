// GUIDs as a scene writes them: without braces.
#pragma once

#include "app/platform/com.hpp"
#include "base/wide.hpp"
#include "tests/standins/winrt/scene.hpp"

namespace quillet::standin {

inline HRESULT give_guid(const Place& place, GUID* out) {
    return IIDFromString(widen('{' + std::string(as_text(place.value).value_or("")) + '}').c_str(), out);
}

/// In upper case.
[[nodiscard]] inline std::string guid_text(const GUID& guid) {
    wchar_t text[39];
    StringFromGUID2(guid, text, std::size(text));
    return narrow({text + 1, std::size(text) - 3});
}

}  // namespace quillet::standin
