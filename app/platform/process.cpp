#include "app/platform/process.hpp"

#include <algorithm>
#include <map>

#include "app/platform/environment.hpp"
#include "app/platform/errors.hpp"
#include "app/platform/files.hpp"
#include "app/platform/native_path.hpp"
#include "base/child_handles.hpp"
#include "base/command_line.hpp"
#include "base/handle_io.hpp"
#include "base/text.hpp"
#include "base/wide.hpp"

namespace quillet {
namespace {

constexpr UINT kTerminatedExitCode = 1;

Result<Path> locate_program(const std::string& program) {
    if (program.find_first_of(R"(\/:)") != std::string::npos) {
        // Windows drops trailing dots and blanks, so only the normalised path shows whether this is a batch file.
        Path path = path_from_native(native_path(Path(program)));
        if (is_file(path)) return path;
    } else {
        const std::string name = program.contains('.') ? program : program + ".exe";
        for (const Path& path : {system_program(name), windows_dir() / name, find_on_path(name).value_or(Path())}) {
            if (is_file(path)) return path_from_native(native_path(path));
        }
    }
    return fail(win32_error(ERROR_FILE_NOT_FOUND));
}

struct Invocation {
    Path executable;
    std::string command_line;
};

Result<Invocation> invocation_for(const ChildSpec& spec) {
    if (spec.verbatim_tail.contains('\0') || spec.folder.contains('\0')) return fail(win32_error(ERROR_INVALID_NAME));
    ASSIGN_OR_RETURN(const Path program, locate_program(spec.program));

    // Given a batch file, CreateProcess would run cmd.exe by itself, on arguments that are not quoted for it.
    if (ends_with_ignore_case(program.text(), ".cmd") || ends_with_ignore_case(program.text(), ".bat")) {
        if (!spec.verbatim_tail.empty()) return fail("a batch file takes no unquoted arguments");
        const Path interpreter = system_program("cmd.exe");
        ASSIGN_OR_RETURN(std::string line, build_batch_command_line(interpreter.text(), program.text(), spec.args));
        return Invocation{interpreter, std::move(line)};
    }
    ASSIGN_OR_RETURN(std::string line, build_command_line(program.text(), spec.args));
    if (!spec.verbatim_tail.empty()) line.append(" ").append(spec.verbatim_tail);
    return Invocation{program, std::move(line)};
}

struct VariableOrder {
    bool operator()(const std::wstring& a, const std::wstring& b) const {
        return CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_LESS_THAN;
    }
};
using Variables = std::map<std::wstring, std::wstring, VariableOrder>;

Variables own_variables() {
    Variables variables;
    const Unique<wchar_t*, FreeEnvironmentStringsW> block(GetEnvironmentStringsW());
    for (const wchar_t* next = block.get(); next && *next;) {
        const std::wstring_view entry = next;
        next += entry.size() + 1;
        // The drives' current folders are kept under names that begin with "=".
        const std::size_t equals = entry.find(L'=', 1);
        if (equals != std::wstring_view::npos) variables.emplace(entry.substr(0, equals), entry.substr(equals + 1));
    }
    return variables;
}

/// Empty when the child just inherits ours.
Result<std::wstring> environment_block(const ChildSpec& spec) {
    std::wstring block;
    if (spec.env.empty()) return block;
    Variables variables = own_variables();
    for (const auto& [name, value] : spec.env) {
        if (name.empty() || name.contains('=') || name.contains('\0') || value.contains('\0')) {
            return fail(win32_error(ERROR_BAD_ENVIRONMENT));
        }
        variables[widen(name)] = widen(value);
    }
    for (const auto& [name, value] : variables) {
        block.append(name).append(L"=").append(value).push_back(L'\0');
    }
    return block;
}

struct Started {
    UniqueHandle process;
    UniqueHandle thread;
};

/// Handles are inherited only if `startup` lists them.
Result<Started> create_process(const ChildSpec& spec, DWORD flags, STARTUPINFOEXW startup = {}) {
    ASSIGN_OR_RETURN(const Invocation invocation, invocation_for(spec));
    ASSIGN_OR_RETURN(std::wstring environment, environment_block(spec));
    const std::wstring executable = native_path(invocation.executable);
    std::wstring command_line = widen(invocation.command_line);
    const std::wstring folder = widen(spec.folder);

    const bool inherit = startup.lpAttributeList != nullptr;
    startup.StartupInfo.cb = inherit ? sizeof startup : sizeof startup.StartupInfo;
    flags |= CREATE_UNICODE_ENVIRONMENT | (inherit ? EXTENDED_STARTUPINFO_PRESENT : 0);
    PROCESS_INFORMATION started;
    RETURN_IF_ERROR(
        check_win32(CreateProcessW(executable.c_str(), command_line.data(), nullptr, nullptr, inherit, flags,
                                   environment.empty() ? nullptr : environment.data(),
                                   folder.empty() ? nullptr : folder.c_str(), &startup.StartupInfo, &started)));
    return Started{UniqueHandle(started.hProcess), UniqueHandle(started.hThread)};
}

/// Starts the child suspended, with these as its standard input, output and error, and with no other handle of ours.
Result<Started> create_redirected(const ChildSpec& spec, StandardHandles handles) {
    ASSIGN_OR_RETURN(const ChildHandles inherited, ChildHandles::of(handles));
    return create_process(spec, CREATE_NO_WINDOW | CREATE_SUSPENDED, inherited.startup());
}

/// A job whose processes end when its handle is closed.
Result<UniqueHandle> create_owning_job() {
    UniqueHandle job(CreateJobObjectW(nullptr, nullptr));
    if (!job) return fail(last_error());
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    RETURN_IF_ERROR(
        check_win32(SetInformationJobObject(job.get(), JobObjectExtendedLimitInformation, &limits, sizeof limits)));
    return job;
}

}  // namespace

Result<void> spawn_child(const ChildSpec& spec, Console console) {
    RETURN_IF_ERROR(create_process(spec, console == Console::visible ? CREATE_NEW_CONSOLE : CREATE_NO_WINDOW));
    return {};
}

Result<PipedChild> PipedChild::start(const ChildSpec& spec) {
    PipedChild child;
    ASSIGN_OR_RETURN(child.job_, create_owning_job());
    UniqueHandle their_input;
    UniqueHandle their_output;
    RETURN_IF_ERROR(check_win32(CreatePipe(their_input.put(), child.input_.put(), nullptr, 0)));
    RETURN_IF_ERROR(check_win32(CreatePipe(child.output_.put(), their_output.put(), nullptr, 0)));
    ASSIGN_OR_RETURN(const File nowhere, File::open(Path(R"(\\.\NUL)"), File::Mode::overwrite));

    // It joins the job before it runs, so that nothing it starts can be missed.
    ASSIGN_OR_RETURN(Started started,
                     create_redirected(spec, {their_input.get(), their_output.get(), nowhere.handle()}));
    if (!AssignProcessToJobObject(child.job_.get(), started.process.get()) ||
        ResumeThread(started.thread.get()) == static_cast<DWORD>(-1)) {
        Error error = last_error();
        TerminateProcess(started.process.get(), kTerminatedExitCode);
        return fail(std::move(error));
    }
    child.process_ = std::move(started.process);
    return child;
}

Result<void> PipedChild::write(std::string_view bytes) {
    return write_all(input_.get(), bytes);
}

Result<std::size_t> PipedChild::read(std::span<char> buffer) {
    const auto capacity = static_cast<DWORD>(std::min<std::size_t>(buffer.size(), MAXDWORD));
    DWORD count = 0;
    // A child's write of no bytes arrives as a read of none, which is not the end.
    while (count == 0 && capacity > 0) {
        if (ReadFile(output_.get(), buffer.data(), capacity, &count, nullptr)) continue;
        if (GetLastError() == ERROR_BROKEN_PIPE) break;
        return fail(last_error());
    }
    return count;
}

std::optional<std::uint32_t> PipedChild::wait(std::chrono::milliseconds timeout) const {
    const auto timeout_ms = static_cast<DWORD>(std::clamp<std::int64_t>(timeout.count(), 0, INFINITE - 1));
    DWORD code = 0;
    if (WaitForSingleObject(process_.get(), timeout_ms) != WAIT_OBJECT_0 ||
        !GetExitCodeProcess(process_.get(), &code)) {
        return std::nullopt;
    }
    return code;
}

void PipedChild::terminate() {
    TerminateJobObject(job_.get(), kTerminatedExitCode);
}

}  // namespace quillet
