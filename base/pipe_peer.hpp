// Who is at the other end of a named pipe. A pipe's name proves nothing, as any user may take it first. Whatever cannot
// be found out counts as another user, such as a peer that has exited. Windows only; any thread.
#pragma once

namespace quillet {

/// For the server's end of a connected pipe.
[[nodiscard]] bool pipe_client_is_same_user(void* pipe);

/// For the client's end.
[[nodiscard]] bool pipe_server_is_same_user(void* pipe);

}  // namespace quillet
