#include "base/pipe_peer.hpp"

#include "base/handle.hpp"
#include "base/this_process.hpp"

namespace quillet {
namespace {

bool runs_as_current_user(ULONG process_id) {
    const UniqueHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process_id));
    if (!process) return false;
    const std::optional<std::string> user = process_user_sid(process.get());
    return user && current_user_sid() == *user;
}

}  // namespace

bool pipe_client_is_same_user(void* pipe) {
    ULONG process_id = 0;
    return GetNamedPipeClientProcessId(pipe, &process_id) && runs_as_current_user(process_id);
}

bool pipe_server_is_same_user(void* pipe) {
    ULONG process_id = 0;
    return GetNamedPipeServerProcessId(pipe, &process_id) && runs_as_current_user(process_id);
}

}  // namespace quillet
