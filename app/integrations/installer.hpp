#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/integrations/agents.hpp"
#include "app/integrations/config_file.hpp"
#include "base/json.hpp"

namespace quillet::integrations {

/// Connects and disconnects the agents. It remembers nothing: the files are read for every call. Each `apply_` takes
/// the fingerprint of its preview and returns the backups that it made, one a line. Errors are translated. Every call
/// blocks on the disk; one thread at a time.
class Installer {
public:
    Installer(const Folders& folders, const Translator& translator)
        : folders_(folders), translator_(translator), files_(translator) {}

    [[nodiscard]] Result<ConfigPreview> preview_claude_hooks(bool install) const;
    [[nodiscard]] Result<std::string> apply_claude_hooks(bool install, std::string_view fingerprint) const;

    /// The user's own status line is saved before ours takes its place, and put back when ours goes.
    [[nodiscard]] Result<ConfigPreview> preview_status_line(bool install) const;
    [[nodiscard]] Result<std::string> apply_status_line(bool install, std::string_view fingerprint) const;

    [[nodiscard]] Result<ConfigPreview> preview_agent(const Agent& agent, bool install) const;
    [[nodiscard]] Result<std::string> apply_agent(const Agent& agent, bool install, std::string_view fingerprint) const;

    /// The object of Claude Code's settings.json; an empty one when there is no such file.
    [[nodiscard]] Result<Json> read_claude_settings() const;

    /// Fails when there is no telling: the agent's file cannot be read, or it names the helper but cannot be parsed.
    [[nodiscard]] Result<Connection> read_connection(const Agent& agent) const;

private:
    [[nodiscard]] Plan plan_claude_hooks(bool install) const;
    [[nodiscard]] Plan plan_status_line(bool install, const std::optional<Json>& previous) const;
    [[nodiscard]] Result<std::string> write_over_status_line(const Json& users_line,
                                                             const std::vector<CheckedEdit>& edits) const;

    const Folders& folders_;
    const Translator& translator_;
    ConfigFiles files_;
};

}  // namespace quillet::integrations
