/*
 * Opens files and reads, writes and inspects them through an owned handle. `open` translates a
 * mode into the flags of CreateFileW, and failures of Windows come back as results. `read_at`
 * carries its own offset, while `read_next` goes on from the handle's position, which `seek` sets.
 */
#include "app/platform/file.hpp"

#include <algorithm>

#include "app/platform/errors.hpp"
#include "app/platform/native_path.hpp"
#include "base/handle_io.hpp"

namespace quillet {
namespace {

// Ticks are the 100-nanosecond units of a FILETIME, counted from 1601.
constexpr std::uint64_t kTicksAt1970 = 116'444'736'000'000'000;
constexpr std::uint64_t kTicksPerMs = 10'000;

struct OpenFlags {
    DWORD access;
    DWORD disposition;
    DWORD flags = FILE_ATTRIBUTE_NORMAL;
};

OpenFlags flags_for(File::Mode mode) {
    constexpr DWORD kWrite = FILE_GENERIC_WRITE | FILE_READ_ATTRIBUTES;
    using enum File::Mode;
    switch (mode) {
        case read:
        case read_frozen: return {GENERIC_READ, OPEN_EXISTING};
        // Backup semantics let CreateFileW open folders too. This mode follows a link to its
        // target; the next one opens the link itself.
        case inspect: return {FILE_READ_ATTRIBUTES, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS};
        case inspect_link:
            return {FILE_READ_ATTRIBUTES, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT};
        case overwrite: return {kWrite, CREATE_ALWAYS};
        // Without the flag, a link whose target is missing would have the file made wherever it points.
        case create_new: return {kWrite, CREATE_NEW, FILE_FLAG_OPEN_REPARSE_POINT};
        // With the right to append but not to write data, Windows puts each write at the end of
        // the file, wherever the position stands.
        case append: return {kWrite & ~FILE_WRITE_DATA, OPEN_ALWAYS};
    }
    std::unreachable();
}

}  // namespace

std::int64_t FileInfo::modified_ms() const {
    // Times before 1970 are raised to 1970 and give 0; the unsigned subtraction would otherwise
    // wrap. 25,000 ticks after 1970 give 2 ms.
    return static_cast<std::int64_t>((std::max(modified_ticks, kTicksAt1970) - kTicksAt1970) / kTicksPerMs);
}

Result<File> File::open(const Path& path, Mode mode) {
    constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    // Should the path name a pipe, its server may learn who we are but not act as us.
    constexpr DWORD kNoImpersonation = SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION;
    const auto [access, disposition, flags] = flags_for(mode);
    // Frozen means that others may read but not write, rename or delete while the handle is open.
    // Opening fails if someone already has the file open for writing.
    const DWORD share = mode == Mode::read_frozen ? FILE_SHARE_READ : kShareAll;
    const std::wstring name = native_path(path);
    UniqueHandle handle(
        CreateFileW(name.c_str(), access, share, nullptr, disposition, flags | kNoImpersonation, nullptr));
    if (!handle) return fail(last_error());
    return File(std::move(handle));
}

// The new handle is for reading whatever the mode of the old one, and has a position of its own.
// It leads to the same file even if the path now names another.
Result<File> File::reopen() const {
    UniqueHandle handle(
        ReOpenFile(handle_.get(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, 0));
    if (!handle) return fail(last_error());
    return File(std::move(handle));
}

Result<FileInfo> File::info() const {
    BY_HANDLE_FILE_INFORMATION data;
    RETURN_IF_ERROR(check_win32(GetFileInformationByHandle(handle(), &data)));
    FILE_ATTRIBUTE_TAG_INFO tag{};
    // Only reparse points have a tag; for all other files it stays 0.
    if (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        RETURN_IF_ERROR(check_win32(GetFileInformationByHandleEx(handle(), FileAttributeTagInfo, &tag, sizeof tag)));
    }
    return FileInfo::from(data, tag.ReparseTag);
}

Result<std::uint64_t> File::size() const {
    LARGE_INTEGER size;
    RETURN_IF_ERROR(check_win32(GetFileSizeEx(handle(), &size)));
    return size.QuadPart;
}

Result<std::size_t> File::read_at(std::uint64_t offset, std::span<char> buffer) const {
    std::size_t filled = 0;
    // Fills the buffer unless the file ends first, so a short count means the end: 100 bytes asked
    // at offset 950 of a 1,000-byte file give 50.
    while (filled < buffer.size()) {
        OVERLAPPED position{};
        // The offset travels in two halves: 0x100000005 becomes 5 in Offset and 1 in OffsetHigh.
        position.Offset = static_cast<DWORD>(offset + filled);
        position.OffsetHigh = static_cast<DWORD>((offset + filled) >> 32);
        DWORD count = 0;
        // With an explicit position, reading at the end fails with ERROR_HANDLE_EOF. That is no
        // error here: `count` stays 0 and ends the loop.
        if (!ReadFile(handle(), &buffer[filled], transfer_size(buffer.size() - filled), &count, &position) &&
            GetLastError() != ERROR_HANDLE_EOF) {
            return fail(last_error());
        }
        if (count == 0) break;
        filled += count;
    }
    return filled;
}

Result<void> File::seek(std::uint64_t offset) const {
    LARGE_INTEGER to{};
    to.QuadPart = static_cast<LONGLONG>(offset);
    return check_win32(SetFilePointerEx(handle(), to, nullptr, FILE_BEGIN));
}

Result<std::string> File::read_at(std::uint64_t offset, std::size_t length) const {
    std::string bytes(length, '\0');
    ASSIGN_OR_RETURN(const std::size_t count, read_at(offset, bytes));
    // The string was made at full length before reading, so it is cut to what the file really
    // held.
    bytes.resize(count);
    return bytes;
}

Result<std::size_t> File::read_next(std::span<char> buffer) const {
    std::size_t filled = 0;
    while (filled < buffer.size()) {
        DWORD count = 0;
        // Without an explicit position, the end of a file is a success with a count of 0. After a
        // failure the position may already have moved past bytes that the caller never learns of.
        if (!ReadFile(handle(), &buffer[filled], transfer_size(buffer.size() - filled), &count, nullptr)) {
            return fail(last_error());
        }
        if (count == 0) break;
        filled += count;
    }
    return filled;
}

Result<void> File::write(std::string_view bytes) {
    return write_all(handle(), bytes);
}

Result<void> File::flush() {
    return check_win32(FlushFileBuffers(handle()));
}

}  // namespace quillet
