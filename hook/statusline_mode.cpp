#include "hook/statusline_mode.hpp"

#include <variant>

#include "base/handle_io.hpp"
#include "base/this_process.hpp"
#include "base/utf8.hpp"
#include "base/wide.hpp"
#include "hook/background.hpp"
#include "hook/pipe_client.hpp"
#include "hook/shell_command.hpp"
#include "hook/statusline.hpp"
#include "hook/streams.hpp"

namespace quillet::hook {
namespace {

constexpr std::chrono::milliseconds kDeliveryLimit{300};

bool exists(const Path& path) {
    return GetFileAttributesW(widen(path.text()).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::optional<std::string> read_previous_command() {
    const Result<Path> helper = executable_path();
    if (!helper) return std::nullopt;
    const std::wstring path = widen(previous_statusline_file(*helper, exists).text());
    constexpr DWORD kSharing = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    const UniqueHandle file(CreateFileW(path.c_str(), GENERIC_READ, kSharing, nullptr, OPEN_EXISTING, 0, nullptr));
    return file ? previous_command(read_to_end(file.get())) : std::nullopt;
}

void show_previous_statusline(const std::string& input) {
    const std::optional<std::string> command = read_previous_command();
    const std::optional<Path> bash = command ? find_bash(env_var, exists) : std::nullopt;
    if (bash) std::ignore = write_all(GetStdHandle(STD_OUTPUT_HANDLE), run_shell_command(*bash, *command, input));
}

void relay_and_show(const std::string& input) {
    const std::optional<std::string> message = statusline_message(input);
    const Channel<std::monostate> delivered;
    if (message) {
        run_in_background(delivered, [line = *message] {
            deliver_message(line);
            return std::monostate();
        });
    }
    show_previous_statusline(input);
    if (message) delivered.receive(kDeliveryLimit);
}

}  // namespace

void run_statusline() {
    try {
        relay_and_show(std::string(without_bom(read_input_text())));
    } catch (const std::exception&) {
        // Out of memory or of threads. The status line stays empty this once.
    }
}

}  // namespace quillet::hook
