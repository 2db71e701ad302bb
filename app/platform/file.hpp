#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/handle.hpp"
#include "base/path.hpp"
#include "base/result.hpp"

namespace quillet {

struct FileInfo {
    std::uint64_t size = 0;
    std::uint64_t modified_ticks = 0;  ///< The last write, in steps of 100 ns since 1601.
    std::uint64_t created_ticks = 0;   ///< In the same steps.
    DWORD attributes = 0;              ///< FILE_ATTRIBUTE_* bits.
    bool is_link = false;              ///< A symbolic link or a junction; never so where links were followed.

    [[nodiscard]] bool is_folder() const { return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }
    /// The last write in milliseconds since 1970; 0 for an earlier time.
    [[nodiscard]] std::int64_t modified_ms() const;

    /// From any of the records in which Windows describes a file; they share these member names.
    template <class Record>
    [[nodiscard]] static FileInfo from(const Record& record, DWORD reparse_tag) {
        const auto join = [](DWORD high, DWORD low) { return std::uint64_t{high} << 32 | low; };
        return {
            .size = join(record.nFileSizeHigh, record.nFileSizeLow),
            .modified_ticks = join(record.ftLastWriteTime.dwHighDateTime, record.ftLastWriteTime.dwLowDateTime),
            .created_ticks = join(record.ftCreationTime.dwHighDateTime, record.ftCreationTime.dwLowDateTime),
            .attributes = record.dwFileAttributes,
            .is_link =
                (record.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) && IsReparseTagNameSurrogate(reparse_tag),
        };
    }
};

/// An open file. Others may go on reading, writing, renaming and deleting it, so that an agent is never kept from its
/// own transcript. Every call blocks on the disk. Any thread; `read_at` from several at once.
class File {
public:
    enum class Mode {
        read,          ///< An existing file.
        read_frozen,   ///< The same, but nobody may write, rename or delete it meanwhile.
        inspect,       ///< An existing file or folder, for `info` alone.
        inspect_link,  ///< The same, but a link is not followed.
        overwrite,     ///< Creates the file or empties it.
        create_new,    ///< Fails with `already_exists` when the name is taken.
        append,        ///< Creates the file when it is missing. Each write lands at the end, whoever else appends.
    };

    [[nodiscard]] static Result<File> open(const Path& path, Mode mode = Mode::read);
    /// Another handle of this same file, opened to read, with a place of its own for `read_next`.
    [[nodiscard]] Result<File> reopen() const;

    [[nodiscard]] Result<FileInfo> info() const;
    [[nodiscard]] Result<std::uint64_t> size() const;

    /// Fills the buffer and tells how much was read, which is less only at the end of the file.
    [[nodiscard]] Result<std::size_t> read_at(std::uint64_t offset, std::span<char> buffer) const;
    /// The same into a new string.
    [[nodiscard]] Result<std::string> read_at(std::uint64_t offset, std::size_t length) const;
    /// Reads on from where the last read ended, which costs the system less than a read at an offset when a file is
    /// read straight through. Fills the buffer and tells how much was read, which is less only at the end of the file.
    [[nodiscard]] Result<std::size_t> read_next(std::span<char> buffer) const;
    /// Where `read_next` goes on.
    [[nodiscard]] Result<void> seek(std::uint64_t offset) const;

    /// Writes all of the bytes, or fails.
    [[nodiscard]] Result<void> write(std::string_view bytes);
    /// Returns when what was written is on the disk.
    [[nodiscard]] Result<void> flush();

    [[nodiscard]] HANDLE handle() const { return handle_.get(); }

private:
    explicit File(UniqueHandle handle) : handle_(std::move(handle)) {}

    UniqueHandle handle_;
};

}  // namespace quillet
