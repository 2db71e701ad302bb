#pragma once

#include <array>
#include <deque>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <asio/awaitable.hpp>
#include <asio/io_context.hpp>
#include <asio/steady_timer.hpp>
#include <asio/strand.hpp>
#include <asio/windows/stream_handle.hpp>

#include "app/bridge/approval_flow.hpp"
#include "app/core/task_runtime.hpp"
#include "app/platform/process_table.hpp"
#include "base/clock.hpp"

namespace quillet::bridge {

template <class T = void>
using Task = asio::awaitable<T>;

/// The server's end of the pipe for one client, from the wait for it to the close. One task, given to `run`, does all
/// the waiting; none of its waits holds a thread.
class PipeInstance : public std::enable_shared_from_this<PipeInstance> {
public:
    using Duration = RelayLimits::Duration;

    /// Open to this user, the administrators and the system, on this machine. With `first`, it fails if the name is
    /// already taken.
    [[nodiscard]] static Result<std::shared_ptr<PipeInstance>> create_relay_pipe(TaskRuntime& runtime,
                                                                                 std::string_view name, bool first);

    explicit PipeInstance(TaskRuntime& runtime);

    // Any thread may call these.

    /// Runs the task, closes the pipe, and calls `ended` with what the task threw, if anything.
    void run(Task<> task, std::function<void(std::exception_ptr)> ended);
    /// For `next_outcome`.
    void deliver(ApprovalSignal signal);
    /// Closes the pipe; to the task it looks as if the client had gone.
    void abort();
    /// The same, unless a client has connected.
    void abort_if_idle();

    // The rest is for the task alone.

    /// False when the wait fails.
    [[nodiscard]] Task<bool> wait_for_client();
    [[nodiscard]] bool client_is_same_user();
    [[nodiscard]] std::optional<ProcessId> relay_client_pid();

    /// One read, valid until the next. Empty at the end of the stream. Nothing after an error or at the deadline, and
    /// then there must be no further read.
    [[nodiscard]] Task<std::optional<std::string_view>> read_some(SteadyTime deadline);

    /// Adds the line feed. A client that has not taken the line in time is dropped; other failures are ignored.
    [[nodiscard]] Task<> write_reply_line(std::string text, Duration longest);

    /// From the first call on, what the client sends is thrown away: it is read only to notice when the client goes.
    [[nodiscard]] Task<WaitOutcome> next_outcome(Duration longest);

    /// Runs the job in the blocking pool and waits for it, however long it takes.
    [[nodiscard]] Task<> run_blocking(Job job);

    [[nodiscard]] Task<> pause(Duration time);

private:
    static constexpr std::size_t kReadBytes = 4096;

    struct Completion {
        bool done = false;
        asio::error_code error;
        std::size_t bytes = 0;
    };

    /// A handler that fills in `completion`, which is a member, and wakes the task.
    auto completes(Completion& completion);
    void post(Job job);
    void watch_client();
    void close();

    /// Sleeps until something has happened. False when the deadline has passed.
    Task<bool> sleep_until(SteadyTime deadline);
    Task<bool> wait_for(const Completion& completion, SteadyTime deadline);

    TaskRuntime& runtime_;
    /// Everything below is touched on this strand only.
    asio::strand<asio::io_context::executor_type> strand_;
    asio::windows::stream_handle pipe_;
    /// Cancelled to wake the task.
    asio::steady_timer alarm_;
    Completion connect_, read_, write_, job_;
    std::array<char, kReadBytes> incoming_;
    std::string outgoing_;
    std::deque<ApprovalSignal> signals_;
    bool watching_ = false;
    bool client_gone_ = false;
};

}  // namespace quillet::bridge
