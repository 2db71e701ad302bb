/*
 * Builds the clipboard entries that offer files to other programs: the paths themselves, and a
 * hint that a paste should copy or link them. The path list follows its header directly, which is
 * where `pFiles` points.
 */
#include "app/shelf/file_drop.hpp"

#include <shlobj.h>

#include "base/wide.hpp"

namespace quillet::shelf {
namespace {

template <class T>
std::string bytes_of(const T* values, std::size_t count = 1) {
    return {reinterpret_cast<const char*>(values), count * sizeof(T)};
}

}  // namespace

ClipboardEntries file_drop_entries(std::span<const Path> paths) {
    std::wstring list;
    for (const Path& path : paths)
        list.append(widen(path.text())).push_back(L'\0');
    // Each path ends in a null, and this second null ends the list.
    list.push_back(L'\0');

    const DROPFILES header{.pFiles = sizeof(DROPFILES), .pt = {}, .fNC = FALSE, .fWide = TRUE};
    const DWORD effect = DROPEFFECT_COPY | DROPEFFECT_LINK;
    return {
        {CF_HDROP, bytes_of(&header) + bytes_of(list.data(), list.size())},
        {clipboard_format("Preferred DropEffect"), bytes_of(&effect)},
    };
}

}  // namespace quillet::shelf
