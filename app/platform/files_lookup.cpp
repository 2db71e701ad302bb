/*
 * Tells what lies at a path and where links lead. The yes-or-no questions rest on file_info, which
 * looks at the entry itself and opens it a second time only if it is a reparse point. The others
 * rest on final_path, which asks the system for the name of an opened file and so needs one that
 * exists; for a link whose end is missing, resolve_link falls back on stored_target.
 */
#include <windows.h>

#include <winioctl.h>

#include "app/platform/errors.hpp"
#include "app/platform/files.hpp"
#include "app/platform/link_record.hpp"
#include "app/platform/native_path.hpp"
#include "base/wide_buffer.hpp"

namespace quillet {
namespace {

std::optional<Path> stored_target(const Path& link) {
    const auto file = File::open(link, File::Mode::inspect_link);
    std::string record(MAXIMUM_REPARSE_DATA_BUFFER_SIZE, '\0');
    DWORD size = 0;
    if (!file || !DeviceIoControl(file->handle(), FSCTL_GET_REPARSE_POINT, nullptr, 0, record.data(),
                                  MAXIMUM_REPARSE_DATA_BUFFER_SIZE, &size, nullptr)) {
        return std::nullopt;
    }
    // Cut to the bytes received, since link_target checks the record's offsets against its length.
    record.resize(size);
    return link_target(link, record);
}

// The name comes with the "\\?\" prefix. canonical hands it to path_from_native, while path_within
// compares two such names as they are.
Result<std::wstring> final_path(const Path& path) {
    ASSIGN_OR_RETURN(const File file, File::open(path, File::Mode::inspect));
    auto name = read_wide_text([&](wchar_t* buffer, DWORD capacity) {
        return GetFinalPathNameByHandleW(file.handle(), buffer, capacity, VOLUME_NAME_DOS);
    });
    if (!name) return fail(last_error());
    return *std::move(name);
}

}  // namespace

Result<FileInfo> file_info(const Path& path) {
    auto info = link_info(path);
    if (!info || !(info->attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return info;
    const auto file = File::open(path, File::Mode::inspect);
    if (file) return file->info();
    // The alias of a Store program, such as wt.exe, can be started but not opened.
    if (!info->is_link) return info;
    // A link whose target is missing ends here, so exists is false for it.
    return fail(file.error());
}

Result<FileInfo> link_info(const Path& path) {
    ASSIGN_OR_RETURN(const File file, File::open(path, File::Mode::inspect_link));
    return file.info();
}

bool exists(const Path& path) {
    return file_info(path).has_value();
}

bool is_file(const Path& path) {
    const auto info = file_info(path);
    return info && !info->is_folder();
}

bool is_directory(const Path& path) {
    const auto info = file_info(path);
    return info && info->is_folder();
}

Result<Path> canonical(const Path& path) {
    ASSIGN_OR_RETURN(const std::wstring name, final_path(path));
    return path_from_native(name);
}

Path resolve_link(const Path& path) {
    const auto info = link_info(path);
    if (!info) return path;
    if (info->is_link) {
        if (auto end_of_chain = canonical(path)) return *std::move(end_of_chain);
        // Reads one step of the chain only, the target written in this link.
        return stored_target(path).value_or(path);
    }
    // Some file systems follow a link to a file without saying that it is one. The file then lies elsewhere than its
    // folder and name say.
    const auto parent = path.parent();
    if (!parent) return path;
    auto end_of_chain = canonical(path);
    const auto folder = canonical(*parent);
    // The folder is resolved too, so that a link higher up does not count as a difference. If
    // "C:\a" resolves to itself but "C:\a\f.txt" to "D:\b\f.txt", the latter is returned.
    if (end_of_chain && folder && *end_of_chain != *folder / path.name()) return *std::move(end_of_chain);
    return path;
}

bool path_within(const Path& path, const Path& folder) {
    const auto inner = final_path(path);
    auto outer = final_path(folder);
    if (!inner || !outer || *inner == *outer) return false;
    // Without the closing backslash "C:\ab" would seem to lie in "C:\a". A drive's root has one
    // already.
    if (!outer->ends_with(L'\\')) *outer += L'\\';
    return inner->starts_with(*outer);
}

}  // namespace quillet
