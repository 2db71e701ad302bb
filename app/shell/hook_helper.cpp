/*
 * Prepares the private folders, brings an older status line file along and installs the shipped
 * helper where its bytes differ from the installed one. A step that fails is at most logged, and
 * the program starts all the same.
 */
#include "app/shell/hook_helper.hpp"

#include "app/platform/files.hpp"
#include "app/platform/security.hpp"

namespace quillet::shell {
namespace {

constexpr std::string_view kHelperName = "quillet-hook.exe";

Result<void> copy_unless_equal(const Path& source, const Path& target) {
    ASSIGN_OR_RETURN(const std::string shipped, read_file(source));
    // A target that is missing or unreadable does not equal the shipped bytes either, so it is
    // written. An equal one is left untouched, even while it runs.
    if (read_file(target) == shipped) return {};
    return write_atomically(target, shipped);
}

void install_if_changed(const Path& source, const Path& target, Log& log) {
    const Result<void> copied = copy_unless_equal(source, target);
    // A helper that a waiting hook is running cannot be replaced. It serves until the next start.
    if (!copied && !exists(target)) log.write_log("could not install {}: {}", kHelperName, copied.error().text);
}

void bring_status_line_along(const Folders& folders, Log& log) {
    // A file that is already at the new place wins, so later starts do not overwrite it with the
    // old one.
    if (copy_file(folders.old_statusline_previous_path(), folders.statusline_previous_path(), IfExists::fail)) {
        log.write_log("brought statusline-previous.json along");
    }
}

}  // namespace

void install_hook_helper(const Path& program_folder, bool packaged, const Folders& folders, Log& log) {
    const Path bin = *folders.hook_exe_path().parent();
    if (!make_private_dir(folders.dot_dir()) || !make_private_dir(bin)) {
        return log.write_log("cannot prepare {}", bin.text());
    }
    // Done before the helper is looked for, so a missing helper does not hold it up.
    bring_status_line_along(folders, log);

    const Path shipped = program_folder / kHelperName;
    if (!exists(shipped)) {
        return log.write_log("{} not found — Claude Code hooks cannot work. Looked in: {}", kHelperName,
                             shipped.text());
    }
    install_if_changed(shipped, folders.hook_exe_path(), log);

    // Hook entries that an earlier version wrote still point here.
    const Path former_place = folders.local_data_dir() / "bin" / kHelperName;
    // Only refreshes a helper that is already there and never creates one.
    if (!packaged && exists(former_place)) install_if_changed(shipped, former_place, log);
}

}  // namespace quillet::shell
