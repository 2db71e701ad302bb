/*
 * Reads and changes whole files, through File for their content and through Win32 calls for
 * copying, renaming and removing. A write that must not stay half done goes through write_durably,
 * which fills and flushes a file and removes it on failure; write_atomically then has rename_file
 * put that file in the place of the old one. Where the plain rename is denied,
 * rename_over_open_file tries another way.
 */
#include "app/platform/files.hpp"

#include <algorithm>
#include <cstddef>
#include <tuple>

#include <fmt/format.h>

#include "app/platform/errors.hpp"
#include "app/platform/native_path.hpp"

namespace quillet {
namespace {

constexpr std::size_t kGrowthStepBytes = 64 * 1024;

/// Valid while the bytes are.
FileWriter writing(std::string_view bytes) {
    return [bytes](File& file) { return file.write(bytes); };
}

/// Leaves the file whole on the disk, or not there at all.
Result<void> write_durably(const Path& path, const FileWriter& write, File::Mode mode) {
    Result<void> written;
    {
        // A failed open returns from here, past the removal below. With create_new that matters:
        // when the name is taken, the file that bears it must stay.
        ASSIGN_OR_RETURN(File file, File::open(path, mode));
        written = write(file);
        if (written) written = file.flush();
    }
    // The block above has closed the file by now. The removal's own result is dropped, so that the
    // caller learns why the write failed.
    if (!written) std::ignore = remove_file(path);
    return written;
}

/// MoveFileEx refuses to replace a file that anyone has open, even one who shares it for deletion. NTFS can do that
/// when asked this way; the reader keeps the old content.
bool rename_over_open_file(const std::wstring& from, const std::wstring& to) {
    // MinGW's headers lack these: FileRenameInfoEx, and FILE_RENAME_FLAG_REPLACE_IF_EXISTS with _POSIX_SEMANTICS.
    constexpr auto kRenameInfoEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(22);
    constexpr BOOLEAN kReplaceEvenIfOpen = 0x1 | 0x2;

    // DELETE is the access that a rename needs. A link is opened itself, so the link is moved and
    // not its target.
    const UniqueHandle file(CreateFileW(from.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!file) return false;
    const std::size_t name_bytes = to.size() * sizeof(wchar_t);
    // The zeroed buffer leaves RootDirectory null, so the target counts as a full path.
    std::vector<std::byte> request(sizeof(FILE_RENAME_INFO) + name_bytes);
    auto* const header = reinterpret_cast<FILE_RENAME_INFO*>(request.data());
    header->ReplaceIfExists = kReplaceEvenIfOpen;  // The low byte of the flags.
    header->FileNameLength = static_cast<DWORD>(name_bytes);
    std::ranges::copy(std::as_bytes(std::span(to)), &request[offsetof(FILE_RENAME_INFO, FileName)]);
    return SetFileInformationByHandle(file.get(), kRenameInfoEx, header, static_cast<DWORD>(request.size()));
}

}  // namespace

Result<std::string> read_file(const Path& path, std::uint64_t max_bytes) {
    ASSIGN_OR_RETURN(const File file, File::open(path));
    ASSIGN_OR_RETURN(const std::uint64_t size, file.size());
    if (size > max_bytes) return fail(win32_error(ERROR_FILE_TOO_LARGE));

    // Asking for one byte more shows whether the file has grown meanwhile.
    std::string bytes;
    // A file of 10 bytes is asked for 11; the 10 that come are fewer than wanted, which marks the
    // end. Had it grown to 20, the first read would give 11 and the next, at offset 11, the last
    // 9.
    for (std::size_t wanted = size + 1;; wanted = kGrowthStepBytes) {
        const std::size_t offset = bytes.size();
        bytes.resize(offset + wanted);
        ASSIGN_OR_RETURN(const std::size_t count, file.read_at(offset, std::span(bytes).subspan(offset)));
        bytes.resize(offset + count);
        if (bytes.size() > max_bytes) return fail(win32_error(ERROR_FILE_TOO_LARGE));
        if (count < wanted) return bytes;
    }
}

Result<void> write_file(const Path& path, std::string_view bytes) {
    ASSIGN_OR_RETURN(File file, File::open(path, File::Mode::overwrite));
    return file.write(bytes);
}

Result<void> write_atomically(const Path& path, const FileWriter& write, const Path& temporary) {
    RETURN_IF_ERROR(write_durably(temporary, write, File::Mode::overwrite));
    auto renamed = rename_file(temporary, path);
    if (!renamed) std::ignore = remove_file(temporary);
    return renamed;
}

Result<void> write_atomically(const Path& path, std::string_view bytes, const Path& temporary) {
    return write_atomically(path, writing(bytes), temporary);
}

Result<void> write_atomically(const Path& path, std::string_view bytes) {
    return write_atomically(path, bytes, temporary_path_for(path));
}

// Lies beside the target, so the rename stays in one folder. Two processes get different names,
// two threads of one process the same.
Path temporary_path_for(const Path& path) {
    return Path(fmt::format("{}.quillet-{}", path.text(), GetCurrentProcessId()));
}

Result<void> create_new_file(const Path& path, std::string_view bytes) {
    return write_durably(path, writing(bytes), File::Mode::create_new);
}

Result<void> append_to_file(const Path& path, std::string_view bytes) {
    ASSIGN_OR_RETURN(File file, File::open(path, File::Mode::append));
    return file.write(bytes);
}

Result<void> copy_file(const Path& from, const Path& to, IfExists if_exists) {
    return check_win32(CopyFileW(native_path(from).c_str(), native_path(to).c_str(), if_exists == IfExists::fail));
}

Result<void> rename_file(const Path& from, const Path& to, IfExists if_exists) {
    const std::wstring source = native_path(from);
    const std::wstring target = native_path(to);
    const bool replace = if_exists == IfExists::replace;
    if (MoveFileExW(source.c_str(), target.c_str(), replace ? MOVEFILE_REPLACE_EXISTING : 0)) return {};
    // Kept before the second attempt, whose calls can overwrite the thread's last error; if that
    // fails too, this first code is reported.
    const DWORD code = GetLastError();
    if (replace && code == ERROR_ACCESS_DENIED && rename_over_open_file(source, target)) return {};
    return fail(win32_error(code));
}

Result<void> remove_file(const Path& path) {
    return check_win32(DeleteFileW(native_path(path).c_str()));
}

}  // namespace quillet
