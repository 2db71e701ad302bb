#pragma once

#include <string_view>
#include <vector>

#include "app/clips/history.hpp"
#include "app/clips/saved.hpp"
#include "app/core/log.hpp"
#include "base/path.hpp"
#include "base/result.hpp"

namespace quillet::clips {

/// The folder of the pins: pinned.json, and a file for each picture. Every call blocks on the disk. `load_pins` and
/// `save_pins` must take turns; any thread may call `load_picture`.
class PinFiles {
public:
    PinFiles(Path config_dir, Log& log) : config_dir_(std::move(config_dir)), log_(log) {}

    /// A damaged list is set aside together with its pictures, which leaves no pins. After a failure the folder still
    /// holds pins that are not known, so nothing may be saved.
    [[nodiscard]] Result<std::vector<Saved>> load_pins() const;

    /// Fails with `not_found` when the picture is lost for good, and with another kind when it only can't be read now.
    [[nodiscard]] Result<ClipEntry> load_picture(std::string_view file) const;

    /// Writes the pins of the history, secrets excepted, and deletes every other file of the folder.
    [[nodiscard]] Result<void> save_pins(const History& history) const;

private:
    [[nodiscard]] Path clips_folder() const { return config_dir_ / "clips"; }
    [[nodiscard]] Result<Path> set_aside() const;
    void delete_others(const std::vector<Saved>& kept) const;

    const Path config_dir_;
    Log& log_;
};

}  // namespace quillet::clips
