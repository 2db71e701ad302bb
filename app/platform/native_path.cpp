#include "app/platform/native_path.hpp"

#include <algorithm>

#include "base/wide.hpp"
#include "base/wide_buffer.hpp"

namespace quillet {
namespace {

constexpr std::wstring_view kVerbatim = LR"(\\?\)";
constexpr std::wstring_view kVerbatimShare = LR"(\\?\UNC\)";
constexpr std::wstring_view kDevice = LR"(\\.\)";
constexpr std::wstring_view kShare = LR"(\\)";

/// A folder's path must leave room for a short file name.
constexpr std::size_t kPlainPathLimit = MAX_PATH - 12;

std::wstring full_path(const std::wstring& path) {
    return read_wide_text([&](wchar_t* buffer, DWORD capacity) {
               return GetFullPathNameW(path.c_str(), capacity, buffer, nullptr);
           })
        .value_or(std::wstring());
}

std::wstring with_prefix(std::wstring_view prefix, std::wstring_view path, std::size_t old_prefix_length) {
    return std::wstring(prefix).append(path.substr(old_prefix_length));
}

}  // namespace

std::wstring native_path(const Path& path) {
    if (path.empty() || path.text().contains('\0')) return {};
    std::wstring wide = widen(path.text());
    if (wide.starts_with(kVerbatim)) return wide;

    // The prefix turns off the handling of "..", "/" and relative paths, so that has to come first.
    wide = full_path(wide);
    if (wide.size() < kPlainPathLimit) return wide;
    if (wide.starts_with(kDevice) || wide.starts_with(kVerbatim)) return with_prefix(kVerbatim, wide, kDevice.size());
    if (wide.starts_with(kShare)) return with_prefix(kVerbatimShare, wide, kShare.size());
    return with_prefix(kVerbatim, wide, 0);
}

Path path_from_native(std::wstring_view native) {
    std::wstring plain(native);
    if (plain.starts_with(kVerbatimShare)) {
        plain = with_prefix(kShare, native, kVerbatimShare.size());
    } else if (plain.starts_with(kVerbatim)) {
        plain.erase(0, kVerbatim.size());
    }
    // A volume without a letter, a name like "nul" and a name that ends in a dot can be reached only with the prefix.
    return Path(narrow(full_path(plain) == plain ? plain : native));
}

Path exact_path(const Path& path) {
    const std::wstring wide = widen(path.text());
    if (wide.starts_with(kVerbatim)) return path_from_native(wide);
    const std::vector<std::string_view> names = path.components();
    const bool is_plain =
        path.is_absolute() && !wide.starts_with(kDevice) && !wide.contains(L'/') &&
        std::ranges::none_of(names, [](std::string_view name) { return name == "." || name == ".."; });
    if (!is_plain) return path;
    return path_from_native(wide.starts_with(kShare) ? with_prefix(kVerbatimShare, wide, kShare.size())
                                                     : with_prefix(kVerbatim, wide, 0));
}

}  // namespace quillet
