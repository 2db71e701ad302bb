#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/bridge/relay_services.hpp"
#include "app/core/task_runtime.hpp"

namespace quillet::bridge {

/// The pipe on which the hook helper looks for this user's program.
[[nodiscard]] std::string relay_pipe_name();

/// Listens on the pipe and serves each client of the same user in a task of its own.
class RelayServer {
public:
    RelayServer(std::string pipe_name, TaskRuntime& runtime, const RelayServices& services);
    /// Cuts the open connections and waits for their tasks. The runtime must still be running.
    ~RelayServer();

    /// Call once. On return the pipe is open, or `relay_error` says why not.
    void start();

    /// Why the server has given up listening for this run. Any thread.
    [[nodiscard]] std::optional<std::string> relay_error() const;

private:
    class Listener;
    std::unique_ptr<Listener> listener_;
};

}  // namespace quillet::bridge
