#include "hook/pipe_client.hpp"

#include <chrono>
#include <thread>

#include "base/handle_io.hpp"
#include "base/pipe_peer.hpp"
#include "base/this_process.hpp"
#include "base/wide.hpp"
#include "hook/streams.hpp"

namespace quillet::hook {
namespace {

using namespace std::chrono_literals;

constexpr auto kBusyPause = 15ms;

UniqueHandle open_pipe(const std::wstring& name, std::chrono::milliseconds busy_limit) {
    constexpr DWORD kSharing = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    const auto deadline = std::chrono::steady_clock::now() + busy_limit;
    for (;;) {
        UniqueHandle pipe(
            CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, kSharing, nullptr, OPEN_EXISTING, 0, nullptr));
        if (pipe || GetLastError() != ERROR_PIPE_BUSY || std::chrono::steady_clock::now() >= deadline) return pipe;
        std::this_thread::sleep_for(kBusyPause);
    }
}

UniqueHandle connect_pipe(std::chrono::milliseconds busy_limit) {
    // Without our own account no server could be checked, so there is no use in trying another name.
    const Result<std::string> user = current_user_sid();
    if (!user) return {};
    UniqueHandle pipe = open_pipe(widen(R"(\\.\pipe\quillet-)" + *user), busy_limit);
    if (!pipe || !pipe_server_is_same_user(pipe.get())) return {};
    return pipe;
}

}  // namespace

UniqueHandle send_message(std::string_view line, std::chrono::milliseconds busy_limit) {
    UniqueHandle pipe = connect_pipe(busy_limit);
    if (!pipe || !write_all(pipe.get(), line)) return {};
    return pipe;
}

void deliver_message(std::string_view line) {
    const UniqueHandle pipe = send_message(line);
    while (pipe && !read_some(pipe.get()).empty()) {
    }
}

}  // namespace quillet::hook
