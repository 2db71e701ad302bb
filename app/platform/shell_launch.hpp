// Installed apps, and starting things as Explorer does. Each call blocks, and joins a single-threaded COM apartment for
// as long as it takes: call them in the blocking pool.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/path.hpp"
#include "base/result.hpp"

namespace quillet {

struct InstalledApp {
    std::string name;  ///< As Explorer shows it.
    std::string id;    ///< Within the shell's Apps folder.
};

/// The apps of the Start menu, desktop and packaged alike. One without a name or an id is left out.
[[nodiscard]] Result<std::vector<InstalledApp>> installed_apps();

/// The name by which the shell knows the app with this id.
[[nodiscard]] std::string app_parsing_name(std::string_view app_id);

/// Starts the app as the Start menu would.
[[nodiscard]] bool launch_app_by_id(std::string_view app_id);

/// A spelling that the shell can take, of this very file. One beyond MAX_PATH, or one whose plain spelling names
/// another file, gets 8.3 names where the volume has them, for its folders first, so that the file keeps its name and
/// its type; failing that, the "\\?\" prefix.
[[nodiscard]] Path shell_path(const Path& path);

/// Does the item's default action, or asks for a program when its type has none. Opening a program runs it, so the
/// caller vouches for the item. The working `folder` may be empty.
[[nodiscard]] bool shell_execute(std::string_view parsing_name, const Path& folder);

}  // namespace quillet
