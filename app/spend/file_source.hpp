#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/path.hpp"
#include "base/result.hpp"

namespace quillet::spend {

/// A transcript that its agent may go on writing, renaming or deleting.
class OpenFile {
public:
    virtual ~OpenFile() = default;

    /// Fills the buffer and tells how much was read, which is less only at the end of the file.
    [[nodiscard]] virtual Result<std::size_t> read_at(std::uint64_t offset, std::span<char> buffer) = 0;
    /// The same file once more, for another thread, even when its path names another file by now. Null when it
    /// cannot be had.
    [[nodiscard]] virtual std::unique_ptr<OpenFile> reopen() = 0;
};

/// All that the scan needs of a disk. Several threads may call it at once, each with a file of its own.
class FileSource {
public:
    struct Entry {
        std::string name;
        bool is_folder = false;  ///< A link to a folder is none.
    };

    struct State {
        std::uint64_t size = 0;
        std::uint64_t modified = 0;  ///< Milliseconds since 1970.
    };

    virtual ~FileSource() = default;

    /// Empty for a folder that cannot be listed.
    [[nodiscard]] virtual std::vector<Entry> list(const Path& folder) = 0;
    /// As it is now, with links followed.
    [[nodiscard]] virtual std::optional<State> state(const Path& file) = 0;
    /// Null when it cannot be opened.
    [[nodiscard]] virtual std::unique_ptr<OpenFile> open(const Path& file) = 0;
};

}  // namespace quillet::spend
