#include "app/bridge/launch/editor.hpp"

#include <tuple>

#include "app/platform/environment.hpp"
#include "app/platform/files.hpp"
#include "app/platform/terminal.hpp"
#include "base/text.hpp"

namespace quillet::bridge {
namespace {

std::optional<Path> find_editor(const Path& home) {
    if (auto code = find_program("code")) return code;
    if (auto zeditor = find_program("zeditor")) return zeditor;
    // Other programs have this name too; the editor installs itself for the user.
    std::optional<Path> zed = find_program("zed");
    return zed && path_within(*zed, home) ? zed : std::nullopt;
}

bool start_editor(std::string_view path, const Path& home) {
    const std::optional<Path> editor = find_editor(home);
    if (!editor) return false;
    ChildSpec spec{.program = editor->text()};
    if (!path.empty()) spec.args.emplace_back(path);
    return spawn_child(spec).has_value();
}

/// Explorer reads its command line in a way of its own: outside quotes, a comma begins another thing to open, and a
/// backslash escapes nothing.
void open_in_explorer(std::string_view folder) {
    // A quote can hide in a name that a following ".." takes back.
    if (folder.contains('"')) return;
    std::ignore = spawn_child({.program = (windows_dir() / "explorer.exe").text(),
                               .verbatim_tail = '"' + replace_all(folder, "/", "\\") + '"'});
}

}  // namespace

bool open_in_editor(std::string_view folder, const Path& home) {
    if (!folder.empty() && !is_folder(folder)) return false;
    if (start_editor(folder, home)) return true;
    if (!folder.empty()) open_in_explorer(folder);
    return false;
}

bool open_file_in_editor(const Path& file, const Path& home) {
    if (!file.is_absolute() || !is_file(file)) return false;
    if (start_editor(file.text(), home)) return true;
    if (const std::optional<Path> folder = file.parent()) open_in_explorer(folder->text());
    return false;
}

}  // namespace quillet::bridge
