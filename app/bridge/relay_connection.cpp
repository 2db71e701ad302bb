#include "app/bridge/relay_connection.hpp"

#include <algorithm>

#include "app/platform/top_windows.hpp"
#include "base/scope_exit.hpp"

namespace quillet::bridge {
namespace {

constexpr std::size_t kLongestRequestBytes = 1'048'576;

std::optional<ProcessId> first_window_owner(const std::vector<ProcessId>& chain) {
    const std::vector<TopWindow> windows = top_level_windows();
    for (const ProcessId process : chain) {
        if (std::ranges::find(windows, process, &TopWindow::process) != windows.end()) return process;
    }
    return std::nullopt;
}

class Connection {
public:
    Connection(PipeInstance& pipe, const RelayServices& services) : pipe_(pipe), services_(services) {}

    Task<> serve() {
        const std::string line = co_await read_request_line();
        Result<Json> message = read_json(line);
        if (!message || !message->is_object()) co_return;
        message_ = *std::move(message);
        event_ = text_at(message_, "hook_event_name");

        co_await remember_session_pids();
        if (event_ == "PreToolUse" && text_at(message_, "quillet_kind") == "agy_pre_tool") {
            co_await check_for_antigravity();
        } else if (event_ == "PermissionRequest") {
            co_await ask_island(ApprovalFlow::Kind::permission);
        } else {
            co_await pass_on();
        }
    }

private:
    /// Empty when the client fails or stalls.
    Task<std::string> read_request_line() {
        const SteadyTime deadline = std::chrono::steady_clock::now() + services_.limits.stalled_client;
        std::string line;
        while (line.size() <= kLongestRequestBytes) {
            const std::optional<std::string_view> chunk = co_await pipe_.read_some(deadline);
            if (!chunk) co_return std::string();
            const std::size_t end = chunk->find('\n');
            line += chunk->substr(0, end);
            if (chunk->empty() || end != std::string_view::npos) break;
        }
        co_return line;
    }

    Task<> remember_session_pids() {
        const std::string_view session = text_at(message_, "session_id");
        if (event_ == "SessionEnd") {
            services_.sessions.forget(session);
        } else if (services_.sessions.is_new(session)) {
            Job find_window = [this, session, client = pipe_.relay_client_pid()] {
                const std::vector<ProcessId> chain = session_chain(message_, client, process_table());
                if (!chain.empty()) services_.sessions.remember(session, first_window_owner(chain));
            };
            co_await pipe_.run_blocking(std::move(find_window));
        }
    }

    Task<> pass_on() {
        // The status line reports several times a second.
        if (event_ != "StatusLine") services_.log.write_log("hook {}", event_);
        const std::optional<NextNote> note = services_.notes.begin_handover(message_);
        if (note) {
            const bool taken = co_await offer(*note);
            services_.notes.end_handover(message_, *note, taken);
        }
        emit_hook();
    }

    Task<bool> offer(const NextNote& note) {
        const std::string line = write_json(Json{{"next", note.text}});
        co_await reply(line);
        const SteadyTime deadline = std::chrono::steady_clock::now() + services_.limits.hand_over;
        const std::optional<std::string_view> confirmation = co_await pipe_.read_some(deadline);
        co_return confirmation.value_or("").starts_with("taken");
    }

    Task<> check_for_antigravity() {
        std::optional<AgyAsk> ask;
        Job decide = [&] { ask = services_.antigravity.decide(message_); };
        co_await pipe_.run_blocking(std::move(decide));
        services_.log.write_log("hook PreToolUse");
        emit_hook();
        if (!ask) {
            co_await reply("ask");
            co_return;
        }
        message_["hook_event_name"] = "PermissionRequest";
        message_["tool_input"]["command"] = ask->command;
        co_await ask_island(ApprovalFlow::Kind::antigravity);
    }

    Task<> ask_island(ApprovalFlow::Kind kind) {
        const std::string id = services_.pending.add(std::bind_front(&PipeInstance::deliver, pipe_.shared_from_this()));
        const ScopeExit withdraw([&] { services_.pending.take_pending(id); });
        message_["request_id"] = id;
        const bool permission = kind == ApprovalFlow::Kind::permission;
        services_.log.write_log("hook {} id={}",
                                permission ? "PermissionRequest" : "Antigravity command waits for the island", id);
        emit_hook();

        ApprovalFlow flow(kind, id, services_.limits, services_.log);
        FlowStep step{.wait = services_.limits.acknowledgement};
        while (step.wait) {
            const WaitOutcome outcome = co_await pipe_.next_outcome(*step.wait);
            step = flow.advance(outcome);
            if (!step.wait) services_.pending.take_pending(id);
            if (step.expired) services_.events.emit_to_island("approval-expired", id);
            if (!step.line.empty()) co_await reply(step.line);
        }
    }

    Task<> reply(std::string_view line) {
        return pipe_.write_reply_line(std::string(line), services_.limits.stalled_client);
    }

    void emit_hook() { services_.events.emit_to_island("hook", message_); }

    PipeInstance& pipe_;
    const RelayServices& services_;
    Json message_;
    std::string event_;
};

}  // namespace

Task<> handle_relay_connection(PipeInstance& pipe, const RelayServices& services) {
    Connection connection(pipe, services);
    co_await connection.serve();
}

}  // namespace quillet::bridge
