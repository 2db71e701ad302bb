#pragma once

#include "app/core/settings.hpp"
#include "app/core/store_file.hpp"

namespace quillet {

/// settings.json. Any thread may call; both calls block on the disk.
class SettingsFile {
public:
    /// In a packaged copy Windows decides about launch at login, so the stored `autostart` is left as it is.
    SettingsFile(Path path, bool packaged, Log& log) : file_(std::move(path), log), packaged_(packaged), log_(log) {}

    /// The defaults when the file is missing, unreadable or unusable. The last two are logged.
    [[nodiscard]] Settings load();

    [[nodiscard]] Result<void> store_settings(Settings settings);

private:
    [[nodiscard]] bool stored_autostart() const;

    StoreFile file_;
    const bool packaged_;
    Log& log_;
};

}  // namespace quillet
