/*
 * Creates, lists and removes folders. Creation tries the wanted folder first and climbs to its
 * parents only when one is missing. Removal works from the bottom up: remove_entry takes the
 * entries of list_folder, and the is_link mark that entry_of sets on them keeps it from descending
 * into links.
 */
#include "app/platform/errors.hpp"
#include "app/platform/files.hpp"
#include "app/platform/native_path.hpp"
#include "base/wide.hpp"

namespace quillet {
namespace {

Result<void> create_folder(const Path& path) {
    auto created = check_win32(CreateDirectoryW(native_path(path).c_str(), nullptr));
    // Any error may mean that it is there: a drive's root, for one, answers "access denied".
    if (!created && is_directory(path)) return {};
    return created;
}

// The content goes first, since Windows removes only empty folders. A link to a folder is not
// entered, yet still goes to remove_folder. The first failure ends the work, with what was removed
// until then gone.
Result<void> remove_entry(const Path& path, const FileInfo& info) {
    if (info.is_folder() && !info.is_link) {
        ASSIGN_OR_RETURN(const auto entries, list_folder(path));
        for (const FolderEntry& entry : entries) {
            RETURN_IF_ERROR(remove_entry(path / entry.name, entry.info));
        }
    }
    if (info.attributes & FILE_ATTRIBUTE_READONLY) SetFileAttributesW(native_path(path).c_str(), FILE_ATTRIBUTE_NORMAL);
    return info.is_folder() ? remove_folder(path) : remove_file(path);
}

FolderEntry entry_of(const WIN32_FIND_DATAW& data) {
    FolderEntry entry{narrow(data.cFileName), FileInfo::from(data, data.dwReserved0)};
    // A folder that leads elsewhere and does not say how may lead in a circle.
    const bool untagged = (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) && data.dwReserved0 == 0;
    if (untagged && entry.info.is_folder()) entry.info.is_link = true;
    return entry;
}

}  // namespace

Result<void> create_folders(const Path& path) {
    if (path.empty()) return {};
    auto created = create_folder(path);
    const auto parent = path.parent();
    if (created || created.error().kind != ErrorKind::not_found || !parent) return created;
    // With only "C:\a" there, "C:\a\b\c" fails as not found, the recursion makes "C:\a\b", and the
    // second try below makes "c".
    RETURN_IF_ERROR(create_folders(*parent));
    return create_folder(path);
}

Result<void> remove_folder(const Path& path) {
    return check_win32(RemoveDirectoryW(native_path(path).c_str()));
}

Result<void> remove_tree(const Path& path) {
    // link_info rather than file_info, so that a link given as the root is removed itself.
    ASSIGN_OR_RETURN(const FileInfo info, link_info(path));
    return remove_entry(path, info);
}

Result<std::vector<FolderEntry>> list_folder(const Path& folder) {
    // Joined to an empty path, the pattern would list the current folder.
    if (folder.empty()) return fail(win32_error(ERROR_PATH_NOT_FOUND));

    std::vector<FolderEntry> entries;
    const std::wstring pattern = native_path(folder / "*");
    WIN32_FIND_DATAW data;
    const HANDLE first = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr,
                                          FIND_FIRST_EX_LARGE_FETCH);
    if (first == INVALID_HANDLE_VALUE) {
        // Saved at once, because is_directory makes system calls that can change it.
        const DWORD code = GetLastError();
        // An empty drive has not even a "." to match.
        if (code == ERROR_FILE_NOT_FOUND && is_directory(folder)) return entries;
        return fail(win32_error(code));
    }
    const Unique<HANDLE, FindClose> search(first);
    do {
        const std::wstring_view name = data.cFileName;
        if (name != L"." && name != L"..") entries.push_back(entry_of(data));
    } while (FindNextFileW(search.get(), &data));
    // FindNextFileW returns false at the end and on an error alike; only the code tells them
    // apart. A listing cut short is a failure, not a shorter list.
    if (GetLastError() != ERROR_NO_MORE_FILES) return fail(last_error());
    return entries;
}

}  // namespace quillet
