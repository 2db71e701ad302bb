/*
 * Changes the agents' files in two passes. A preview runs each editor on the bytes on disk and
 * returns the diffs, the backup names and a fingerprint for each file. Applying reads the files
 * again, compares the fingerprints, runs the editors anew, and writes only when every file matches
 * and no editor refuses. Nothing of a preview is kept here: the caller carries the fingerprint,
 * and must pass a plan of the same files in the same order.
 */
#include "app/integrations/config_file.hpp"

#include <fmt/format.h>

#include "app/integrations/line_diff.hpp"
#include "app/platform/files.hpp"
#include "base/fnv.hpp"
#include "base/text.hpp"
#include "base/utf8.hpp"

namespace quillet::integrations {
namespace {

constexpr int kMaxBackupsPerSecond = 100;

// Sixteen hex digits, or "none", so that a missing file differs from an empty one. Neither form
// holds a ':', which lets preview_edits join the fingerprints with it and check_edits split them
// again.
std::string file_fingerprint(const Content& content) {
    return content ? fmt::format("{:016x}", fnv1a(*content)) : "none";
}

// Attempt 0 ends in the time stamp, and attempt 2 in the stamp and "-2". A preview names attempt 0
// at its own time, so the backup made later can have another name.
Path backup_path(const Path& path, const CivilTime& time, int attempt) {
    const std::string name = fmt::format("{}.bak-{}", path.text(), file_stamp(time));
    return Path(attempt == 0 ? name : fmt::format("{}-{}", name, attempt));
}

Result<Path> back_up(const Path& path, std::string_view bytes, const CivilTime& time) {
    for (int attempt = 0; attempt < kMaxBackupsPerSecond; ++attempt) {
        const Path backup = backup_path(path, time, attempt);
        const Result<void> made = create_new_file(backup, bytes);
        if (made) return backup;
        // Only a name that is taken leads to the next number. Any other error would meet the next
        // name as well, so it ends the search.
        if (made.error().kind != ErrorKind::already_exists) return fail(made.error());
    }
    return fail("too many backups this second");
}

Result<void> replace_file(const Path& path, std::string_view bytes) {
    if (const auto folder = path.parent()) RETURN_IF_ERROR(create_folders(*folder));
    // The link is resolved first, so that the replacement lands on its target and the link itself
    // is not replaced.
    return write_atomically(resolve_link(path), bytes);
}

// json_editor ends `next` with a newline but not `shown`, so the final newlines are cut lest the
// diff report them. For text of newlines alone, npos + 1 wraps to 0 and the view is empty. The
// view points into `next`, which must outlive it.
std::string_view as_shown(const Content& next) {
    if (!next || !is_valid_utf8(*next)) return {};
    return std::string_view(*next).substr(0, next->find_last_not_of('\n') + 1);
}

}  // namespace

Result<Content> ConfigFiles::read_config_file(const Path& path) const {
    Result<std::string> bytes = read_file(path);
    if (bytes) return Content(*std::move(bytes));
    // Only not_found may count as absence. If another error did, an editor would start from
    // nothing and its result would replace a file that exists.
    if (bytes.error().kind == ErrorKind::not_found) return Content();
    return fail(explain("Can't read {path}: {error}", path, bytes.error()));
}

Result<ConfigPreview> ConfigFiles::preview_edits(const Plan& plan) const {
    std::vector<std::string> diffs, backups, paths, fingerprints;
    for (const auto& [path, editor] : plan) {
        ASSIGN_OR_RETURN(const Content current, read_config_file(path));
        ASSIGN_OR_RETURN(const EditResult edit, editor(current));
        const std::string heading = plan.size() > 1 ? fmt::format("── {}\n", path.text()) : "";
        diffs.push_back(heading + describe(current, edit));
        // A missing file has nothing to back up, so this list can be shorter than `paths`.
        if (current) backups.push_back(backup_path(path, now_(), 0).text());
        paths.push_back(path.text());
        // Missing files get an entry too, because check_edits pairs fingerprints with files by
        // position.
        fingerprints.push_back(file_fingerprint(current));
    }
    return ConfigPreview{join(diffs, "\n"), join(backups, "\n"), join(paths, "\n"), join(fingerprints, ":")};
}

Result<std::vector<Path>> ConfigFiles::apply_edits(const Plan& plan, std::string_view fingerprint) const {
    ASSIGN_OR_RETURN(const auto edits, check_edits(plan, fingerprint));
    return write_edits(edits);
}

Result<std::vector<CheckedEdit>> ConfigFiles::check_edits(const Plan& plan, std::string_view fingerprint) const {
    const std::vector<std::string_view> previewed = split(fingerprint, ':');
    // The loop below indexes `previewed` by the plan's positions, so the counts must agree before
    // it starts.
    if (previewed.size() != plan.size()) {
        return fail(translator_.tr("The preview is out of date. Nothing was written — review the new diff."));
    }
    std::vector<CheckedEdit> edits;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const auto& [path, editor] = plan[i];
        ASSIGN_OR_RETURN(Content current, read_config_file(path));
        if (file_fingerprint(current) != previewed[i]) {
            return fail(translator_.tr("{path} changed since the preview. Nothing was written — review the new diff.",
                                       {{"path", path.text()}}));
        }
        // The editor gets the very bytes that were just fingerprinted, and `current` is moved only
        // afterwards, so the backup will hold what the edit was worked out from.
        ASSIGN_OR_RETURN(EditResult edit, editor(current));
        edits.push_back({path, std::move(current), std::move(edit.next)});
    }
    return edits;
}

Result<std::vector<Path>> ConfigFiles::write_edits(const std::vector<CheckedEdit>& edits) const {
    std::vector<Path> backups;
    for (const auto& [path, current, next] : edits) {
        if (!current) continue;
        const Result<Path> backup = back_up(path, *current, now_());
        if (!backup)
            return fail(explain("Backup of {path} failed, nothing was written: {error}", path, backup.error()));
        backups.push_back(*backup);
    }
    // Starts only when all backups are made, so a failed backup leaves every target as it was. An
    // edit with neither content matches no branch: the file is absent and stays so.
    for (const auto& [path, current, next] : edits) {
        if (next) {
            const Result<void> written = replace_file(path, *next);
            if (!written) return fail(explain("Write to {path} failed: {error}", path, written.error()));
        } else if (current) {
            const Result<void> removed = remove_file(resolve_link(path));
            if (!removed) return fail(explain("Could not remove {path}: {error}", path, removed.error()));
        }
    }
    return backups;
}

std::string ConfigFiles::describe(const Content& current, const EditResult& edit) const {
    if (!current && !edit.next) return translator_.tr("No change.");
    std::string diff = line_diff(edit.shown, as_shown(edit.next));
    if (diff.empty()) diff = translator_.tr("No change.");
    // A removed file has an empty new side, so the diff under this sentence lists the whole shown
    // content as taken out.
    return current && !edit.next ? translator_.tr("The file is removed.") + '\n' + diff : diff;
}

std::string ConfigFiles::explain(std::string_view text, const Path& path, const Error& error) const {
    return translator_.tr(text, {{"path", path.text()}, {"error", error.text}});
}

}  // namespace quillet::integrations
