#include "app/bridge/relay_server.hpp"

#include <condition_variable>
#include <mutex>
#include <set>

#include "app/bridge/relay_connection.hpp"
#include "app/core/worker.hpp"
#include "base/this_process.hpp"

namespace quillet::bridge {
namespace {

/// A helper that finds no free instance tries again for less than a second and then drops its event. With several
/// waiting, a burst gets in even while this process is not given the processor.
constexpr int kWaitingInstances = 16;
constexpr std::chrono::milliseconds kPauseAfterFailedWait{200};

}  // namespace

class RelayServer::Listener {
public:
    Listener(std::string name, TaskRuntime& runtime, const RelayServices& services)
        : name_(std::move(name)), runtime_(runtime), services_(services) {}

    ~Listener() {
        std::unique_lock lock(mutex_);
        stopped_ = true;
        for (const auto& instance : instances_)
            instance->abort();
        instance_ended_.wait(lock, [this] { return instances_.empty(); });
    }

    void start() {
        if (const Result<void> opened = add_instance(/*first=*/true); !opened) {
            return give_up("cannot open the relay pipe", opened.error());
        }
        services_.events.emit_to_island("pipe-error", nullptr);
        for (int waiting = 1; waiting < kWaitingInstances && add_instance();)
            ++waiting;
    }

    [[nodiscard]] std::optional<std::string> error() const { return error_.copy(); }

private:
    /// Once the server has stopped, it succeeds without adding one.
    Result<void> add_instance(bool first = false) {
        std::unique_lock lock(mutex_);
        if (stopped_) return {};
        ASSIGN_OR_RETURN(const auto instance, PipeInstance::create_relay_pipe(runtime_, name_, first));
        instances_.insert(instance);
        // The task may begin on this very thread.
        lock.unlock();
        instance->run(serve(*instance), std::bind_front(&Listener::remove_instance, this, instance));
        return {};
    }

    void remove_instance(const std::shared_ptr<PipeInstance>& instance, std::exception_ptr thrown) {
        if (thrown) log_exceptions(services_.log, "relay", [&] { std::rethrow_exception(thrown); });
        const std::lock_guard lock(mutex_);
        instances_.erase(instance);
        instance_ended_.notify_all();
    }

    Task<> serve(PipeInstance& pipe) {
        for (;;) {
            const bool connected = co_await pipe.wait_for_client();
            if (connected) break;
            co_await pipe.pause(kPauseAfterFailedWait);
            if (add_instance()) co_return;
        }
        // The successor comes first, so that nobody waits for this client.
        if (const Result<void> reopened = add_instance(); !reopened) {
            give_up("cannot reopen the relay pipe", reopened.error());
        } else if (!pipe.client_is_same_user()) {
            services_.log.write_log("refused a relay connection from another user");
        } else {
            co_await handle_relay_connection(pipe, services_);
        }
    }

    /// Requests that are being served go on.
    void give_up(std::string_view what, const Error& cause) {
        {
            const std::lock_guard lock(mutex_);
            if (std::exchange(stopped_, true)) return;
            for (const auto& instance : instances_)
                instance->abort_if_idle();
        }
        const std::string text = fmt::format("{}: {}", what, cause.text);
        services_.log.write_log("{}", text);
        error_.set(text);
        services_.events.emit_to_island("pipe-error", text);
    }

    const std::string name_;
    TaskRuntime& runtime_;
    const RelayServices services_;
    Guarded<std::optional<std::string>> error_;

    std::mutex mutex_;
    std::condition_variable instance_ended_;
    std::set<std::shared_ptr<PipeInstance>> instances_;
    bool stopped_ = false;
};

std::string relay_pipe_name() {
    // Without the account's SID no pipe is made, whatever its name.
    return R"(\\.\pipe\quillet-)" + current_user_sid().value_or("user");
}

RelayServer::RelayServer(std::string pipe_name, TaskRuntime& runtime, const RelayServices& services)
    : listener_(std::make_unique<Listener>(std::move(pipe_name), runtime, services)) {}

RelayServer::~RelayServer() = default;

void RelayServer::start() {
    listener_->start();
}

std::optional<std::string> RelayServer::relay_error() const {
    return listener_->error();
}

}  // namespace quillet::bridge
