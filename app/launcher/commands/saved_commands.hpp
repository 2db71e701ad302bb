#pragma once

#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include "app/core/feature.hpp"
#include "app/core/folders.hpp"
#include "app/core/store_file.hpp"
#include "app/launcher/commands/command_list.hpp"
#include "base/clock.hpp"

namespace quillet::launcher {

/// The command lines that the user keeps for project folders: suggesting, saving and running them. commands.json is
/// read once, at the first use at which it can be read; until then the list is empty and cannot be changed.
class SavedCommands final : public Feature {
public:
    SavedCommands(const Folders& folders, const Clock& clock, Log& log);

    void register_commands(CommandTable& table) override;

private:
    [[nodiscard]] std::vector<Saved> copy_commands();
    /// True when the command is in the file afterwards.
    [[nodiscard]] bool add(std::string_view command, std::string_view folder);
    void remove(std::string_view id);
    /// True when a terminal was started.
    [[nodiscard]] bool run(std::string_view id);

    // With the lock held.
    [[nodiscard]] bool load_commands();
    bool save_commands();
    [[nodiscard]] std::string new_id() const;

    const Path home_;
    const Clock& clock_;
    Log& log_;
    StoreFile file_;

    std::mutex mutex_;
    bool loaded_ = false;
    std::vector<Saved> list_;
};

}  // namespace quillet::launcher
