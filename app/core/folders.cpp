/*
 * Reads the environment once, at construction, so later changes to a variable have no effect on
 * the paths.
 */
#include "app/core/folders.hpp"

namespace quillet {
namespace {

Path overridden(const std::optional<std::string>& variable, Path usual) {
    return variable && !variable->empty() ? Path(*variable) : usual;
}

}  // namespace

// Members are initialised in the order of their declaration: `home_` must stay declared before
// `claude_` and `codex_`, which use it.
Folders::Folders(const EnvLookup& lookup)
    : roaming_(lookup("APPDATA").value_or(".")),
      local_(lookup("LOCALAPPDATA").value_or(".")),
      home_(lookup("USERPROFILE").value_or(".")),
      claude_(overridden(lookup("CLAUDE_CONFIG_DIR"), home_ / ".claude")),
      codex_(overridden(lookup("CODEX_HOME"), home_ / ".codex")) {}

}  // namespace quillet
