#include "hook/shell_command.hpp"

#include <variant>

#include "base/child_handles.hpp"
#include "base/command_line.hpp"
#include "base/guarded.hpp"
#include "base/handle_io.hpp"
#include "base/wide.hpp"
#include "hook/background.hpp"
#include "hook/streams.hpp"

namespace quillet::hook {
namespace {

constexpr UINT kTerminatedExitCode = 1;

struct Child {
    UniqueHandle process;
    UniqueHandle input;
    UniqueHandle output;
};

/// The child inherits its three standard handles and no others. Given ours too, whatever it leaves running would keep
/// the agent waiting for the end of our output.
UniqueHandle start_process(const Path& program, std::wstring command_line, StandardHandles handles) {
    const Result<ChildHandles> inherited = ChildHandles::of(handles);
    if (!inherited) return {};
    STARTUPINFOEXW startup = inherited->startup();
    PROCESS_INFORMATION started;
    if (!CreateProcessW(widen(program.text()).c_str(), command_line.data(), nullptr, nullptr, TRUE,
                        CREATE_NO_WINDOW | EXTENDED_STARTUPINFO_PRESENT, nullptr, nullptr, &startup.StartupInfo,
                        &started)) {
        return {};
    }
    const UniqueHandle thread(started.hThread);
    return UniqueHandle(started.hProcess);
}

std::optional<Child> start_shell(const Path& shell, const std::string& command) {
    const std::string arguments[] = {"-c", command};
    const Result<std::string> line = build_command_line(shell.text(), arguments);
    const UniqueHandle nowhere(CreateFileW(LR"(\\.\NUL)", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                           OPEN_EXISTING, 0, nullptr));
    Child child;
    UniqueHandle their_input;
    UniqueHandle their_output;
    if (!line || !nowhere || !CreatePipe(their_input.put(), child.input.put(), nullptr, 0) ||
        !CreatePipe(child.output.put(), their_output.put(), nullptr, 0)) {
        return std::nullopt;
    }
    child.process = start_process(shell, widen(*line), {their_input.get(), their_output.get(), nowhere.get()});
    if (!child.process) return std::nullopt;
    return child;
}

/// Reads on beyond the limit, or the child would block on a full pipe.
void collect_output(HANDLE pipe, Guarded<std::string>& output, std::size_t limit) {
    for (std::string chunk = read_some(pipe); !chunk.empty(); chunk = read_some(pipe)) {
        const auto kept = output.lock();
        kept->append(chunk, 0, limit - kept->size());
    }
}

}  // namespace

std::string run_shell_command(const Path& shell, const std::string& command, std::string input,
                              const CommandLimits& limits) {
    std::optional<Child> child = start_shell(shell, command);
    if (!child) return {};

    run_in_background(Channel<bool>(), [pipe = std::move(child->input), input = std::move(input)]() mutable {
        const UniqueHandle closed_afterwards = std::move(pipe);
        return write_all(closed_afterwards.get(), input).has_value();
    });
    const auto output = std::make_shared<Guarded<std::string>>();
    const Channel<std::monostate> output_ended;
    run_in_background(output_ended, [pipe = std::move(child->output), output, limit = limits.output_bytes] {
        collect_output(pipe.get(), *output, limit);
        return std::monostate();
    });

    const HANDLE process = child->process.get();
    if (WaitForSingleObject(process, static_cast<DWORD>(limits.run_time.count())) != WAIT_OBJECT_0) {
        if (TerminateProcess(process, kTerminatedExitCode)) WaitForSingleObject(process, INFINITE);
        return {};
    }
    output_ended.receive(limits.output_time);
    return output->copy();
}

}  // namespace quillet::hook
