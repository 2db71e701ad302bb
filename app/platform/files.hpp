// Whole files and folders, at paths of any length. Links are followed unless a function says otherwise. A failure has
// the system's text, and the kind `not_found` when the file or a folder above it is missing. Every call blocks on the
// disk. Any thread.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "app/platform/file.hpp"
#include "base/path.hpp"
#include "base/result.hpp"

namespace quillet {

/// Fails, rather than cut it short, for a file of more than `max_bytes`.
[[nodiscard]] Result<std::string> read_file(const Path& path,
                                            std::uint64_t max_bytes = std::numeric_limits<std::uint64_t>::max());

/// Creates or overwrites the file in place, without flushing: for what may be lost.
[[nodiscard]] Result<void> write_file(const Path& path, std::string_view bytes);

/// Replaces the file whole or not at all: writes `temporary`, flushes it and renames it over the file. No temporary
/// file is left after a failure. A link at `path` is itself replaced (see `resolve_link`). Threads that write the same
/// file must take turns.
[[nodiscard]] Result<void> write_atomically(const Path& path, std::string_view bytes, const Path& temporary);
/// Writes what may be too large to hold at once.
using FileWriter = std::function<Result<void>(File& file)>;
/// The same, with the bytes that `write` puts into the temporary file.
[[nodiscard]] Result<void> write_atomically(const Path& path, const FileWriter& write, const Path& temporary);
/// The same through `temporary_path_for(path)`.
[[nodiscard]] Result<void> write_atomically(const Path& path, std::string_view bytes);
/// "<path>.quillet-<process id>".
[[nodiscard]] Path temporary_path_for(const Path& path);

/// Writes and flushes a file that must not exist yet (else: `already_exists`). A partly written file is removed.
[[nodiscard]] Result<void> create_new_file(const Path& path, std::string_view bytes);

/// Creates the file when it is missing.
[[nodiscard]] Result<void> append_to_file(const Path& path, std::string_view bytes);

enum class IfExists { fail, replace };

[[nodiscard]] Result<void> copy_file(const Path& from, const Path& to, IfExists if_exists = IfExists::replace);
/// Renames a file or a folder within its volume.
[[nodiscard]] Result<void> rename_file(const Path& from, const Path& to, IfExists if_exists = IfExists::replace);
/// Of a link, removes the link.
[[nodiscard]] Result<void> remove_file(const Path& path);

/// Creates the folder and every missing one above it. A folder that is there already is no failure.
[[nodiscard]] Result<void> create_folders(const Path& path);
/// Removes an empty folder.
[[nodiscard]] Result<void> remove_folder(const Path& path);
/// Removes a folder with all that is in it. Links are removed, never followed.
[[nodiscard]] Result<void> remove_tree(const Path& path);

[[nodiscard]] Result<FileInfo> file_info(const Path& path);
/// Of a link, describes the link.
[[nodiscard]] Result<FileInfo> link_info(const Path& path);

/// These are false, too, when the path cannot be looked at.
[[nodiscard]] bool exists(const Path& path);
[[nodiscard]] bool is_file(const Path& path);
[[nodiscard]] bool is_directory(const Path& path);

struct FolderEntry {
    std::string name;
    /// As the folder records it: links are not followed, and size and time may lag for a file that is being written.
    FileInfo info;
};

/// In the file system's order, without "." and "..".
[[nodiscard]] Result<std::vector<FolderEntry>> list_folder(const Path& folder);

/// The one spelling of an existing path: absolute, with links resolved, long names and the stored letter case.
[[nodiscard]] Result<Path> canonical(const Path& path);

/// What a symbolic link or junction points to, even when that is missing; any other path is returned as it is.
/// Blocks on the disk.
[[nodiscard]] Path resolve_link(const Path& path);

/// Whether `path` lies strictly inside `folder`, once both are canonical. False when either does not exist.
[[nodiscard]] bool path_within(const Path& path, const Path& folder);

}  // namespace quillet
