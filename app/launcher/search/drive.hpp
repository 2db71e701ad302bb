// What the index needs of a drive. Paths are relative to its root, and separated by backslashes. Every call but `stop`
// comes from the drive's own thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillet::launcher {

struct DiskEntry {
    std::string name;
    bool is_folder = false;
    bool is_hidden = false;
    bool is_link = false;
    bool is_placeholder = false;      ///< Listing it would download it from the cloud.
    std::uint64_t changed_ticks = 0;  ///< Creation or last write, whichever is later, in steps of 100 ns since 1601.
};

class FileTree {
public:
    virtual ~FileTree() = default;

    /// Empty for a folder that cannot be listed.
    [[nodiscard]] virtual std::vector<DiskEntry> list(std::string_view folder) = 0;
    /// Links are not followed.
    [[nodiscard]] virtual std::optional<DiskEntry> describe(std::string_view path) = 0;
    /// The path with its 8.3 names written out, or as it is when that fails.
    [[nodiscard]] virtual std::string long_path(std::string_view path) = 0;
};

struct ChangeRecord {
    /// Numbered as Windows reports them.
    enum class Action : std::uint32_t { added = 1, removed, modified, renamed_from, renamed_to };

    Action action;
    std::string path;

    bool operator==(const ChangeRecord&) const = default;
};

struct ReadOutcome {
    enum class Kind { nothing, stopped, changes, overflow, failed };

    Kind kind;
    std::vector<ChangeRecord> records;
};

class DriveWatch {
public:
    virtual ~DriveWatch() = default;

    /// Starts to gather changes, if the drive allows it and that is not under way already.
    virtual void open() = 0;
    [[nodiscard]] virtual bool is_open() const = 0;
    /// Waits for ever without a time-out. A watch that has `failed` is closed.
    [[nodiscard]] virtual ReadOutcome read_changes(std::optional<std::chrono::milliseconds> timeout) = 0;
    /// Sleeps, unless stopped.
    virtual void pause(std::chrono::milliseconds time) = 0;

    /// Ends every wait, now and later. Any thread.
    virtual void stop() = 0;
    [[nodiscard]] virtual bool stopped() const = 0;
};

}  // namespace quillet::launcher
