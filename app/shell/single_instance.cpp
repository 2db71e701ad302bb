/*
 * Makes one copy of the program the running one for its user, and passes it the arguments of later
 * launches over a named pipe. In turns, claim tries to create the pipe with hold and to deliver
 * through hand_over; the copy that creates the pipe then reads launches in listen, on a thread of
 * its own. After writing, the client waits until the server disconnects.
 */
#include "app/shell/single_instance.hpp"

#include <thread>

#include "app/platform/errors.hpp"
#include "app/platform/file.hpp"
#include "app/platform/security.hpp"
#include "base/handle_io.hpp"
#include "base/pipe_peer.hpp"
#include "base/text.hpp"
#include "base/wide.hpp"

namespace quillet::shell {
namespace {

/// The longest command line, as UTF-8.
constexpr DWORD kLongestMessageBytes = 3 * 32'768;
constexpr DWORD kBusyWaitMs = 2'000;
/// The running copy may be busy with another launch, or end, between our two steps.
constexpr int kAttempts = 16;

Result<UniqueHandle> hold(const std::wstring& name, std::string_view user) {
    ASSIGN_OR_RETURN(const SecurityDescriptor access, parse_security_descriptor(fmt::format("D:P(A;;GA;;;{})", user)));
    SECURITY_ATTRIBUTES attributes{sizeof attributes, access.get(), FALSE};
    // Creating the pipe is the claim itself: FILE_FLAG_FIRST_PIPE_INSTANCE makes it fail while
    // another process has a pipe of that name.
    UniqueHandle pipe(CreateNamedPipeW(name.c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_FIRST_PIPE_INSTANCE,
                                       PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_REJECT_REMOTE_CLIENTS, 1, 0,
                                       kLongestMessageBytes, 0, &attributes));
    if (!pipe) return fail(last_error());
    return pipe;
}

Result<void> hand_over(const std::wstring& name, const SingleInstance::Arguments& arguments) {
    WaitNamedPipeW(name.c_str(), kBusyWaitMs);
    const UniqueHandle pipe(CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                        SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION, nullptr));
    if (!pipe) return fail(last_error());
    // Before the write, so that another user's process does not get the arguments.
    if (!pipe_server_is_same_user(pipe.get())) return fail("another user holds the pipe");

    // The user started this process, so it may pass on the right to take the keyboard.
    if (ULONG server = 0; GetNamedPipeServerProcessId(pipe.get(), &server)) AllowSetForegroundWindow(server);
    RETURN_IF_ERROR(write_all(pipe.get(), join(arguments, std::string_view("\0", 1)) + '\0'));

    // Stay until the server hangs up: it cannot check a process that has gone.
    char nothing = 0;
    DWORD read = 0;
    ReadFile(pipe.get(), &nothing, 1, &read, nullptr);
    return {};
}

std::optional<SingleInstance::Arguments> receive(HANDLE pipe) {
    // Room for 32,768 UTF-16 units at three bytes each at most, or 98,304 bytes. ReadFile fails on
    // a longer message, which is then dropped.
    std::string message(kLongestMessageBytes, '\0');
    DWORD read = 0;
    if (!pipe_client_is_same_user(pipe)) return std::nullopt;
    if (!ReadFile(pipe, message.data(), kLongestMessageBytes, &read, nullptr) || read == 0) return std::nullopt;
    // Drops the last null, or split would add an empty argument: "a\0b\0" becomes "a\0b", then a
    // and b.
    message.resize(read - 1);
    const std::vector<std::string_view> arguments = split(message, '\0');
    return SingleInstance::Arguments(arguments.begin(), arguments.end());
}

}  // namespace

std::optional<SingleInstance> SingleInstance::claim(std::string_view application_id, const Arguments& arguments,
                                                    Log& log) {
    const std::string user = current_user_sid().value_or("");
    const std::wstring name = widen(fmt::format(R"(\\.\pipe\{}-launch-{})", application_id, user));
    Result<void> handed_over;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (Result<UniqueHandle> pipe = hold(name, user)) return SingleInstance(*std::move(pipe));
        // Fails when the running copy ends in between; the next round may then claim the pipe
        // itself.
        handed_over = hand_over(name, arguments);
        if (handed_over) return std::nullopt;
    }
    log.write_log("single instance: {}", handed_over.error().text);
    // After all attempts the program still starts, without a pipe, so listen returns at once.
    return SingleInstance(UniqueHandle());
}

void SingleInstance::listen(std::function<void(Arguments)> handler) && {
    if (!pipe_) return;
    std::thread([pipe = std::move(pipe_), handler = std::move(handler)] {
        do {
            // A client may connect before this call, even between claim and listen; that is
            // ERROR_PIPE_CONNECTED and counts as success. After other errors, continue still runs
            // the loop's condition, which disconnects the pipe for the next client.
            if (!ConnectNamedPipe(pipe.get(), nullptr) && GetLastError() != ERROR_PIPE_CONNECTED) continue;
            if (std::optional<Arguments> arguments = receive(pipe.get())) handler(*std::move(arguments));
        } while (DisconnectNamedPipe(pipe.get()));
    }).detach();
}

}  // namespace quillet::shell
