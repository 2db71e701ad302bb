// The computer's own drives.
#pragma once

#include <windows.h>

#include <atomic>
#include <vector>

#include "app/launcher/search/drive.hpp"
#include "base/handle.hpp"
#include "base/path.hpp"

namespace quillet::launcher {

/// The roots of the internal disks, from A to Z. A USB disk or a memory card is not among them: watching it would keep
/// it from being ejected.
[[nodiscard]] std::vector<Path> fixed_drives();

/// Reads at background priority, so that a walk does not compete with the user's own work.
class SystemTree final : public FileTree {
public:
    explicit SystemTree(const Path& root);

    std::vector<DiskEntry> list(std::string_view folder) override;
    std::optional<DiskEntry> describe(std::string_view path) override;
    std::string long_path(std::string_view path) override;

private:
    std::string root_;  ///< Verbatim, and with a backslash at its end.
};

class SystemWatch final : public DriveWatch {
public:
    explicit SystemWatch(const Path& root);
    ~SystemWatch() override { close(); }

    /// False when Windows had no events to give, and nothing could be waited for.
    [[nodiscard]] bool usable() const { return stop_event_ && read_event_; }

    void open() override;
    bool is_open() const override { return static_cast<bool>(folder_); }
    ReadOutcome read_changes(std::optional<std::chrono::milliseconds> timeout) override;
    void pause(std::chrono::milliseconds time) override;
    void stop() override;
    bool stopped() const override { return stopped_; }

private:
    [[nodiscard]] bool begin_read();
    [[nodiscard]] ReadOutcome finish_read();
    [[nodiscard]] ReadOutcome give_up();
    void close();

    Path root_;
    std::atomic<bool> stopped_ = false;
    UniqueHandle stop_event_;
    UniqueHandle read_event_;
    UniqueHandle folder_;
    std::vector<DWORD> buffer_;
    OVERLAPPED overlapped_{};
    bool pending_ = false;
};

}  // namespace quillet::launcher
