#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "app/core/log.hpp"
#include "base/path.hpp"
#include "base/result.hpp"

namespace quillet {

/// One of the program's own files, read whole and written whole. Only a missing file counts as empty: what could not
/// be read or understood is never overwritten before a copy of it lies beside it.
///
/// Any thread may call, and every call blocks on the disk. A read, change and write needs a lock of the caller's.
class StoreFile {
public:
    StoreFile(Path path, Log& log) : path_(std::move(path)), log_(log) {}

    [[nodiscard]] const Path& path() const { return path_; }

    /// The bytes, or nothing when there is no file. After a failure the file counts as unread until a read succeeds.
    [[nodiscard]] Result<std::optional<std::string>> read();

    /// For bytes that were read and make no sense: keeps them as a "corrupt" copy and gives its path. When that fails
    /// the file counts as unread.
    [[nodiscard]] Result<Path> set_aside(std::string_view bytes);

    /// Replaces the file atomically, in a protected folder. An unread file is first kept as an "unread" copy, and the
    /// write is refused for as long as that cannot be done.
    [[nodiscard]] Result<void> write(std::string_view bytes);

private:
    [[nodiscard]] Result<void> keep_unread_file();

    const Path path_;
    Log& log_;
    std::mutex mutex_;
    bool unread_ = false;
};

/// Keeps `bytes` beside `path` as "<name>.<kind>-<local time>", or finds an earlier copy of that kind that holds them.
[[nodiscard]] Result<Path> keep_copy(const Path& path, std::string_view kind, std::string_view bytes);

}  // namespace quillet
