#include "app/launcher/commands/saved_commands.hpp"

#include <algorithm>

#include "app/launcher/commands/suggestions.hpp"
#include "app/launcher/servers/project_root.hpp"
#include "app/platform/files.hpp"
#include "app/platform/terminal.hpp"
#include "base/text.hpp"
#include "base/unicode.hpp"

namespace quillet::launcher {
namespace {

constexpr std::size_t kMaxCommands = 24;
constexpr std::uint64_t kMaxPackageJsonBytes = 1 << 20;
/// The step of the system's clock.
constexpr std::chrono::nanoseconds kIdStep{100};

std::vector<std::string> suggestions_for(const Path& folder) {
    if (!is_folder(folder.text())) return {};
    const std::string package_json = read_file(folder / "package.json", kMaxPackageJsonBytes).value_or(std::string());
    return suggest_commands(package_json, [&](std::string_view name) { return exists(folder / name); });
}

Result<void> open_terminal(const Saved& saved) {
    const std::optional<Path> terminal = find_windows_terminal();
    if (terminal && spawn_child(terminal_command_line(terminal, saved.folder, saved.command))) return {};
    return spawn_child(terminal_command_line(std::nullopt, saved.folder, saved.command), Console::visible);
}

}  // namespace

SavedCommands::SavedCommands(const Folders& folders, const Clock& clock, Log& log)
    : home_(folders.home_dir()), clock_(clock), log_(log), file_(folders.config_dir() / "commands.json", log) {}

void SavedCommands::register_commands(CommandTable& table) {
    table.on_main("commands_list", [this] { return copy_commands(); });
    table.on_main("command_add", [this](const Args& args) {
        const std::string& command = args.text("command");
        return add(trim(command), args.text("folder"));
    });
    table.on_main("command_remove", [this](const Args& args) { remove(args.text("id")); });
    table.on_pool(
        "command_run", [this](const Args& args) { return run(args.text("id")); }, Json(false));
    table.on_pool(
        "command_suggestions", [](const Args& args) { return suggestions_for(Path(args.text("folder"))); },
        Json::array());
    table.on_pool("project_folder",
                  [this](const Args& args) { return project_root(Path(args.text("folder")), home_).text(); });
}

std::vector<Saved> SavedCommands::copy_commands() {
    const std::lock_guard lock(mutex_);
    return load_commands() ? list_ : std::vector<Saved>();
}

bool SavedCommands::add(std::string_view command, std::string_view folder) {
    if (!is_command_line(command) || !is_shell_folder(folder)) return false;
    const std::lock_guard lock(mutex_);
    if (!load_commands()) return false;
    const auto is_same = [&](const Saved& saved) {
        return saved.command == command && equals_ignore_case(saved.folder, folder);
    };
    if (std::ranges::any_of(list_, is_same)) return true;
    if (list_.size() >= kMaxCommands) return false;

    list_.push_back({new_id(), std::string(command), std::string(folder)});
    if (save_commands()) return true;
    list_.pop_back();
    return false;
}

void SavedCommands::remove(std::string_view id) {
    const std::lock_guard lock(mutex_);
    if (!load_commands()) return;
    std::erase_if(list_, [&](const Saved& saved) { return saved.id == id; });
    save_commands();
}

bool SavedCommands::run(std::string_view id) {
    const std::vector<Saved> list = copy_commands();
    const auto saved = std::ranges::find(list, id, &Saved::id);
    if (saved == list.end() || !is_shell_folder(saved->folder)) return false;
    const Result<void> opened = open_terminal(*saved);
    if (!opened) log_.write_log("commands: no terminal: {}", opened.error().text);
    return opened.has_value();
}

bool SavedCommands::load_commands() {
    if (loaded_) return true;
    const auto bytes = file_.read();
    if (!bytes) return false;
    if (*bytes) {
        std::optional<std::vector<Saved>> list = read_commands(**bytes);
        if (!list && !file_.set_aside(**bytes)) return false;
        list_ = std::move(list).value_or(std::vector<Saved>());
    }
    loaded_ = true;
    return true;
}

bool SavedCommands::save_commands() {
    const Result<void> written = file_.write(write_pretty_json(Json(list_)));
    if (!written) log_.write_log("commands: not saved: {}", written.error().text);
    return written.has_value();
}

std::string SavedCommands::new_id() const {
    auto time = std::max<std::chrono::nanoseconds>(clock_.wall().time_since_epoch(), {});
    while (std::ranges::find(list_, std::to_string(time.count()), &Saved::id) != list_.end())
        time += kIdStep;
    return std::to_string(time.count());
}

}  // namespace quillet::launcher
