// The user's own status line, kept in a file while ours stands in its place: the hook helper runs it, and a removal
// puts it back. Every call blocks on the disk.
#pragma once

#include <optional>
#include <vector>

#include "app/core/folders.hpp"
#include "app/integrations/edit.hpp"
#include "base/json.hpp"

namespace quillet::integrations {

struct SavedStatusLine {
    std::optional<Json> value;
    /// The files that were read as JSON. Any other was not put back, so it may be the user's only copy.
    std::vector<Path> files;
};

/// From the file's former place when the present one cannot be read. No value, too, when the file is no JSON.
[[nodiscard]] SavedStatusLine read_previous_statusline(const Folders& folders);

/// Returns what the file held before, for `restore_previous_statusline`. Fails rather than replace a file that it could
/// not read.
[[nodiscard]] Result<Content> save_previous_statusline(const Json& status_line, const Folders& folders);

/// Undoes a save, as far as the disk allows.
void restore_previous_statusline(const Content& earlier, const Folders& folders);

/// Removes only what was read, whatever has become readable since.
void remove_previous_statusline(const SavedStatusLine& saved);

}  // namespace quillet::integrations
