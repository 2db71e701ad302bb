/*
 * Carries out the commands that open a folder or file in the editor, go back to a session, launch
 * a new one and pick a folder. A launch stores the prompt in a file, wraps it in a PowerShell
 * command, and starts that in Windows Terminal or, failing this, in a console window of its own.
 */
#include "app/bridge/launch/session_launcher.hpp"

#include "app/bridge/last_path_part.hpp"
#include "app/bridge/launch/editor.hpp"
#include "app/bridge/launch/folder_dialog.hpp"
#include "app/bridge/launch/prompt.hpp"
#include "app/bridge/paste/session_windows.hpp"
#include "app/platform/environment.hpp"
#include "app/platform/terminal.hpp"
#include "base/this_process.hpp"

namespace quillet::bridge {
namespace {

std::string text_or_empty(const Args& args, std::string_view key) {
    return args.optional_text(key).value_or(std::string());
}

/// By its whole path: Windows Terminal would look for a bare name in the project's folder too.
Path find_powershell() {
    return find_program("pwsh").value_or(system_program(R"(WindowsPowerShell\v1.0\powershell.exe)"));
}

}  // namespace

void SessionLauncher::register_commands(CommandTable& table) {
    // The path may be left out here, and the editor then starts without a folder. The command for
    // files below requires one.
    table.on_main("open_in_vscode",
                  [this](const Args& args) { return open_in_editor(text_or_empty(args, "path"), home_); });
    table.on_main("open_file_in_vscode",
                  [this](const Args& args) { return open_file_in_editor(Path(args.text("path")), home_); });
    table.on_main("open_session", [this](const Args& args) {
        const std::string session_id = text_or_empty(args, "sessionId");
        return open_session(session_id, text_or_empty(args, "path"));
    });
    table.on_main("launch_session", [this](const Args& args) {
        const std::string& folder = args.text("folder");
        return launch_session(folder, args.text("prompt"));
    });
    // Runs on the pool because the dialog blocks until the user closes it.
    table.on_pool(
        "pick_folder",
        [this](const Args& args) {
            return folder_dialog(island_, translator_.tr("Choose a folder…"), text_or_empty(args, "start"));
        },
        Json());
}

bool SessionLauncher::open_session(std::string_view session_id, std::string_view folder) const {
    const std::optional<ProcessId> process = sessions_.window_process(session_id);
    // The editor steps in both when no process is known for the session and when its window could
    // not be brought forward.
    return (process && bring_session_forward(*process, folder)) || open_in_editor(folder, home_);
}

bool SessionLauncher::launch_session(const std::string& folder, std::string_view prompt) {
    // Checked first, so that no prompt file is written for a launch that cannot happen.
    if (!is_folder(folder)) return false;
    const Result<std::string_view> terminal = open_terminal(folder, prompt);
    if (terminal) {
        // The log gets only the last part of the path, "app" for "C:\work\app", and nothing of the
        // prompt.
        log_.write_log("launch: Claude Code in {} with {}", last_path_part(folder), *terminal);
    } else {
        log_.write_log("launch: couldn't open a terminal in {}: {}", last_path_part(folder), terminal.error().text);
    }
    return terminal.has_value();
}

Result<std::string_view> SessionLauncher::open_terminal(const std::string& folder, std::string_view prompt) {
    std::optional<Path> prompt_file;
    if (!prompt.empty()) {
        // If the file can't be written, the launch fails here instead of starting an agent without
        // its prompt. With an empty prompt there is no file, and the command only starts the
        // agent.
        ASSIGN_OR_RETURN(prompt_file, prompt_files_.write(prompt_text(prompt)));
    }
    const std::string shell = find_powershell().text();
    // -NoExit keeps the window open after the agent ends. -Command has to come last, since
    // PowerShell takes everything after it as the command.
    const std::vector<std::string> command{shell, "-NoExit", "-NoLogo", "-Command",
                                           powershell_prompt_command(prompt_file)};

    if (const std::optional<Path> terminal = find_windows_terminal()) {
        const Result<void> started = spawn_child(in_windows_terminal(*terminal, folder, command));
        if (started) return "Windows Terminal";
        // Nothing has read the prompt file when the terminal fails to start, so the same command
        // can be used again below.
        log_.write_log("launch: Windows Terminal didn't start: {}", started.error().text);
    }
    // The first element is the shell itself, which goes in as the program here, so the arguments
    // begin with the second.
    RETURN_IF_ERROR(spawn_child({.program = shell, .args = {command.begin() + 1, command.end()}, .folder = folder},
                                Console::visible));
    return "PowerShell";
}

}  // namespace quillet::bridge
