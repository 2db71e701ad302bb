#include "app/bridge/pipe_instance.hpp"

#include <asio/bind_executor.hpp>
#include <asio/co_spawn.hpp>
#include <asio/post.hpp>
#include <asio/redirect_error.hpp>
#include <asio/use_awaitable.hpp>
#include <asio/windows/overlapped_ptr.hpp>
#include <asio/write.hpp>

#include "app/platform/security.hpp"
#include "base/pipe_peer.hpp"
#include "base/scope_exit.hpp"
#include "base/system_error.hpp"
#include "base/wide.hpp"

namespace quillet::bridge {
namespace {

constexpr DWORD kPipeBufferBytes = 65'536;

SteadyTime after(PipeInstance::Duration time) {
    return std::chrono::steady_clock::now() + time;
}

Result<UniqueHandle> create_pipe_handle(std::string_view name, bool first) {
    const Result<std::string> user = current_user_sid();
    if (!user) return fail("cannot resolve current user SID");
    ASSIGN_OR_RETURN(const SecurityDescriptor descriptor,
                     parse_security_descriptor(fmt::format("D:P(A;;GA;;;SY)(A;;GA;;;BA)(A;;GA;;;{})", *user)));

    SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor.get(), FALSE};
    const std::wstring wide_name = widen(name);
    UniqueHandle pipe(CreateNamedPipeW(
        wide_name.c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | (first ? FILE_FLAG_FIRST_PIPE_INSTANCE : 0),
        PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, PIPE_UNLIMITED_INSTANCES,
        kPipeBufferBytes, kPipeBufferBytes, 0, &attributes));
    if (!pipe) return fail(last_error());
    return pipe;
}

}  // namespace

Result<std::shared_ptr<PipeInstance>> PipeInstance::create_relay_pipe(TaskRuntime& runtime, std::string_view name,
                                                                      bool first) {
    ASSIGN_OR_RETURN(UniqueHandle handle, create_pipe_handle(name, first));
    auto instance = std::make_shared<PipeInstance>(runtime);
    asio::error_code error;
    instance->pipe_.assign(handle.get(), error);
    if (error) return fail(win32_error(error.value()));
    handle.release();
    return instance;
}

PipeInstance::PipeInstance(TaskRuntime& runtime)
    : runtime_(runtime), strand_(runtime.io().get_executor()), pipe_(runtime.io()), alarm_(runtime.io()) {}

auto PipeInstance::completes(Completion& completion) {
    completion = {};
    return asio::bind_executor(strand_,
                               [self = shared_from_this(), &completion](asio::error_code error, std::size_t bytes) {
                                   completion = {true, error, bytes};
                                   self->alarm_.cancel();
                               });
}

void PipeInstance::post(Job job) {
    asio::post(strand_, [self = shared_from_this(), job = std::move(job)]() mutable {
        job();
        self->alarm_.cancel();
    });
}

void PipeInstance::run(Task<> task, std::function<void(std::exception_ptr)> ended) {
    auto finish = [self = shared_from_this(), ended = std::move(ended)](std::exception_ptr thrown) {
        self->close();
        ended(thrown);
    };
    asio::co_spawn(strand_, std::move(task), asio::bind_executor(strand_, std::move(finish)));
}

void PipeInstance::deliver(ApprovalSignal signal) {
    post([this, signal = std::move(signal)] { signals_.push_back(signal); });
}

void PipeInstance::abort() {
    post([this] { close(); });
}

void PipeInstance::abort_if_idle() {
    post([this] {
        if (!connect_.done) close();
    });
}

void PipeInstance::close() {
    // Not DisconnectNamedPipe, which would throw away a reply that the client has yet to read.
    asio::error_code ignored;
    pipe_.close(ignored);
    client_gone_ = true;
}

Task<bool> PipeInstance::sleep_until(SteadyTime deadline) {
    if (std::chrono::steady_clock::now() >= deadline) co_return false;
    asio::error_code woken;
    alarm_.expires_at(deadline);
    co_await alarm_.async_wait(asio::redirect_error(asio::use_awaitable, woken));
    co_return true;
}

Task<bool> PipeInstance::wait_for(const Completion& completion, SteadyTime deadline) {
    for (bool in_time = true; in_time && !completion.done;)
        in_time = co_await sleep_until(deadline);
    co_return completion.done;
}

Task<> PipeInstance::pause(Duration time) {
    const SteadyTime deadline = after(time);
    for (bool in_time = true; in_time && pipe_.is_open();)
        in_time = co_await sleep_until(deadline);
}

Task<bool> PipeInstance::wait_for_client() {
    if (!pipe_.is_open()) co_return false;
    asio::windows::overlapped_ptr overlapped(runtime_.io(), completes(connect_));
    const DWORD code = ConnectNamedPipe(pipe_.native_handle(), overlapped.get()) ? ERROR_IO_PENDING : GetLastError();
    if (code == ERROR_IO_PENDING) {
        overlapped.release();
    } else if (code == ERROR_PIPE_CONNECTED || code == ERROR_NO_DATA) {
        // The client came before the wait. Even if it has left again, what it wrote can be read.
        overlapped.complete({}, 0);
    } else {
        overlapped.complete({static_cast<int>(code), asio::system_category()}, 0);
    }
    co_await wait_for(connect_, SteadyTime::max());
    co_return !connect_.error && pipe_.is_open();
}

bool PipeInstance::client_is_same_user() {
    return pipe_client_is_same_user(pipe_.native_handle());
}

std::optional<ProcessId> PipeInstance::relay_client_pid() {
    ULONG id = 0;
    if (!GetNamedPipeClientProcessId(pipe_.native_handle(), &id) || id == 0) return std::nullopt;
    return id;
}

Task<std::optional<std::string_view>> PipeInstance::read_some(SteadyTime deadline) {
    pipe_.async_read_some(asio::buffer(incoming_), completes(read_));
    const bool done = co_await wait_for(read_, deadline);
    if (!done || (read_.error && read_.error != asio::error::broken_pipe)) co_return std::nullopt;
    co_return std::string_view(incoming_.data(), read_.bytes);
}

Task<> PipeInstance::write_reply_line(std::string text, Duration longest) {
    if (!pipe_.is_open()) co_return;
    outgoing_ = std::move(text) + '\n';
    asio::async_write(pipe_, asio::buffer(outgoing_), completes(write_));
    const bool done = co_await wait_for(write_, after(longest));
    if (!done) close();
}

void PipeInstance::watch_client() {
    auto heard = [self = shared_from_this()](asio::error_code error, std::size_t bytes) {
        if (!error && bytes > 0) return self->watch_client();
        self->client_gone_ = true;
        self->alarm_.cancel();
    };
    pipe_.async_read_some(asio::buffer(incoming_), asio::bind_executor(strand_, std::move(heard)));
}

Task<WaitOutcome> PipeInstance::next_outcome(Duration longest) {
    if (!std::exchange(watching_, true)) watch_client();
    const SteadyTime deadline = after(longest);
    for (bool in_time = true; in_time && !client_gone_ && signals_.empty();)
        in_time = co_await sleep_until(deadline);

    if (client_gone_) co_return ClientGone();
    if (signals_.empty()) co_return TimedOut();
    WaitOutcome signal = std::move(signals_.front());
    signals_.pop_front();
    co_return signal;
}

Task<> PipeInstance::run_blocking(Job job) {
    job_ = {};
    runtime_.post_blocking([self = shared_from_this(), job = std::move(job)]() mutable {
        const ScopeExit report([&] { self->post([&done = self->job_.done] { done = true; }); });
        job();
    });
    co_await wait_for(job_, SteadyTime::max());
}

}  // namespace quillet::bridge
