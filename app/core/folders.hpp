#pragma once

#include "app/core/env_lookup.hpp"
#include "base/path.hpp"

namespace quillet {

/// Where the program and the agents keep their files. Nothing here touches the disk: a writer makes its folder with
/// `make_private_dir`. "." stands in for a variable that is not set.
class Folders {
public:
    explicit Folders(const EnvLookup& lookup);

    /// %APPDATA%\Quillet: the settings and the stores.
    [[nodiscard]] Path config_dir() const { return roaming_ / "Quillet"; }
    /// %LOCALAPPDATA%\Quillet: the log and caches.
    [[nodiscard]] Path local_data_dir() const { return local_ / "Quillet"; }
    /// Outside `local_data_dir`, whose access list is applied to everything in it again and again.
    [[nodiscard]] Path web_view_dir(std::string_view application_id) const { return local_ / application_id; }
    [[nodiscard]] Path home_dir() const { return home_; }
    /// %USERPROFILE%\.quillet: what other programs must find.
    [[nodiscard]] Path dot_dir() const { return home_ / ".quillet"; }
    [[nodiscard]] Path shelf_dir() const { return dot_dir() / "shelf"; }

    [[nodiscard]] Path settings_path() const { return config_dir() / "settings.json"; }
    /// Where every installed hook entry points.
    [[nodiscard]] Path hook_exe_path() const { return dot_dir() / "bin" / "quillet-hook.exe"; }
    /// The user's own status line, kept while ours stands in its place.
    [[nodiscard]] Path statusline_previous_path() const { return dot_dir() / "statusline-previous.json"; }
    [[nodiscard]] Path old_statusline_previous_path() const { return local_data_dir() / "statusline-previous.json"; }

    /// CLAUDE_CONFIG_DIR, else %USERPROFILE%\.claude.
    [[nodiscard]] Path claude_dir() const { return claude_; }
    [[nodiscard]] Path claude_settings_path() const { return claude_ / "settings.json"; }
    /// CODEX_HOME, else %USERPROFILE%\.codex.
    [[nodiscard]] Path codex_dir() const { return codex_; }

private:
    Path roaming_;
    Path local_;
    Path home_;
    Path claude_;
    Path codex_;
};

}  // namespace quillet
