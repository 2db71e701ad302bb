#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "app/bridge/launch/prompt_files.hpp"
#include "app/bridge/session_table.hpp"
#include "app/core/feature.hpp"
#include "app/core/folders.hpp"
#include "app/core/translations.hpp"

namespace quillet::bridge {

/// The commands that take the user from the island to their work: a session's window, the editor, a new session in a
/// terminal, and the folder picker.
class SessionLauncher : public Feature {
public:
    /// `island` owns the folder picker.
    SessionLauncher(const SessionTable& sessions, const Folders& folders, const Translator& translator, HWND island,
                    Log& log)
        : sessions_(sessions),
          home_(folders.home_dir()),
          translator_(translator),
          island_(island),
          log_(log),
          prompt_files_(log) {}

    void register_commands(CommandTable& table) override;

private:
    [[nodiscard]] bool open_session(std::string_view session_id, std::string_view folder) const;
    [[nodiscard]] bool launch_session(const std::string& folder, std::string_view prompt);
    /// Tells which terminal it was.
    [[nodiscard]] Result<std::string_view> open_terminal(const std::string& folder, std::string_view prompt);

    const SessionTable& sessions_;
    Path home_;
    const Translator& translator_;
    HWND island_;
    Log& log_;
    PromptFiles prompt_files_;
};

}  // namespace quillet::bridge
