#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/core/feature.hpp"
#include "app/core/shared_settings.hpp"
#include "app/integrations/installer.hpp"

namespace quillet::integrations {

/// What is found in Claude Code's settings.json. A file that cannot be read counts as an empty one.
struct HookStatus {
    bool installed = false;
    bool plan_relay_installed = false;
    /// Installed, but not as it would be written now.
    bool outdated = false;
    bool plan_relay_outdated = false;
};

/// The commands of the connect panel. Main thread only; every call reads the agents' files afresh.
class Integrations final : public Feature {
public:
    /// What other features know. The shell connects them.
    struct Neighbours {
        /// Why the hook helper's pipe does not listen, if it does not.
        std::function<std::optional<std::string>()> relay_error = [] { return std::optional<std::string>(); };
        std::function<bool()> phone_paired = [] { return false; };
    };

    Integrations(const Folders& folders, const Translator& translator, SharedSettings& settings, Log& log)
        : folders_(folders), translator_(translator), settings_(settings), log_(log), installer_(folders, translator) {}

    void register_commands(CommandTable& table) override;

    [[nodiscard]] Neighbours& neighbours() { return neighbours_; }

    [[nodiscard]] HookStatus read_hook_status() const;
    /// Whether an agent other than Claude Code is connected to a helper that lay elsewhere.
    [[nodiscard]] bool any_agent_outdated() const;

private:
    using Preview = Result<ConfigPreview> (Installer::*)(bool) const;
    using Apply = Result<std::string> (Installer::*)(bool, std::string_view) const;

    [[nodiscard]] Result<Json> preview_claude(const Args& args, Preview preview) const;
    [[nodiscard]] Result<std::string> apply_claude(const Args& args, Apply apply, bool Settings::*mirror);
    [[nodiscard]] Result<Json> preview_agent(const Args& args) const;
    [[nodiscard]] Result<std::string> apply_agent(const Args& args);

    [[nodiscard]] Json claude_settings() const;
    [[nodiscard]] Connection connection(const Agent& agent) const;
    [[nodiscard]] Json hook_status_reply() const;
    [[nodiscard]] Json list_agent_rows() const;
    [[nodiscard]] Json connection_flags() const;

    const Folders& folders_;
    const Translator& translator_;
    SharedSettings& settings_;
    Log& log_;
    Installer installer_;
    Neighbours neighbours_;
};

}  // namespace quillet::integrations
