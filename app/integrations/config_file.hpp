#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/translations.hpp"
#include "app/integrations/edit.hpp"
#include "app/platform/local_time.hpp"

namespace quillet::integrations {

/// What the user is shown before anything is written.
struct ConfigPreview {
    std::string diff;
    /// The backups that would be made, one a line.
    std::string backup;
    /// The files, one a line.
    std::string paths;
    /// Stands for the files as they were read. Applying needs it.
    std::string fingerprint;
};

/// An edit that has passed every check, and only has to be written.
struct CheckedEdit {
    Path path;
    Content current;
    Content next;
};

/// The one way in which a file of an agent is changed: previewed first, and then backed up and replaced whole, provided
/// that it is still what was previewed. Errors are translated. Every call blocks on the disk; one thread at a time.
class ConfigFiles {
public:
    explicit ConfigFiles(const Translator& translator, std::function<CivilTime()> now = local_now)
        : translator_(translator), now_(std::move(now)) {}

    /// A missing file is no failure.
    [[nodiscard]] Result<Content> read_config_file(const Path& path) const;

    /// Writes nothing.
    [[nodiscard]] Result<ConfigPreview> preview_edits(const Plan& plan) const;

    /// `check_edits`, then `write_edits`.
    [[nodiscard]] Result<std::vector<Path>> apply_edits(const Plan& plan, std::string_view fingerprint) const;

    /// Fails when a file is not what the preview's fingerprint says, or an editor refuses. Writes nothing.
    [[nodiscard]] Result<std::vector<CheckedEdit>> check_edits(const Plan& plan, std::string_view fingerprint) const;

    /// Backs up every file that exists, then writes or removes each, and returns the backups. A link stays a link.
    /// After a failure, the backups and the files before the failing one stay as they were written.
    [[nodiscard]] Result<std::vector<Path>> write_edits(const std::vector<CheckedEdit>& edits) const;

private:
    [[nodiscard]] std::string describe(const Content& current, const EditResult& edit) const;
    [[nodiscard]] std::string explain(std::string_view text, const Path& path, const Error& error) const;

    const Translator& translator_;
    std::function<CivilTime()> now_;
};

}  // namespace quillet::integrations
