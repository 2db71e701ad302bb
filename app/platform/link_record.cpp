#include "app/platform/link_record.hpp"

#include <windows.h>

#include <cstring>

#include "app/platform/native_path.hpp"

namespace quillet {
namespace {

/// Offsets and lengths count bytes, from where the names begin.
struct LinkHeader {
    DWORD tag;
    WORD data_length;
    WORD reserved;
    WORD target_offset;
    WORD target_length;
    WORD label_offset;
    WORD label_length;
};

/// Only a symbolic link has these between its header and its names.
constexpr std::size_t kFlagBytes = 4;

}  // namespace

std::optional<Path> link_target(const Path& link, std::string_view record) {
    LinkHeader header;
    if (record.size() < sizeof header) return std::nullopt;
    std::memcpy(&header, record.data(), sizeof header);
    const bool symbolic = header.tag == IO_REPARSE_TAG_SYMLINK;
    if (!symbolic && header.tag != IO_REPARSE_TAG_MOUNT_POINT) return std::nullopt;

    const std::size_t start = sizeof header + (symbolic ? kFlagBytes : 0) + header.target_offset;
    if (start + header.target_length > record.size()) return std::nullopt;
    std::wstring target(header.target_length / sizeof(wchar_t), L'\0');
    std::memcpy(target.data(), record.data() + start, target.size() * sizeof(wchar_t));
    if (target.starts_with(LR"(\??\)")) target[1] = L'\\';
    return link.parent().value_or(Path()) / path_from_native(target).text();
}

}  // namespace quillet
