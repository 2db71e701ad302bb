#include "hook/hook_mode.hpp"

#include "base/guarded.hpp"
#include "base/handle_io.hpp"
#include "base/this_process.hpp"
#include "hook/agents.hpp"
#include "hook/background.hpp"
#include "hook/message.hpp"
#include "hook/pipe_client.hpp"
#include "hook/processes.hpp"
#include "hook/replies.hpp"
#include "hook/streams.hpp"
#include "hook/waiting.hpp"

namespace quillet::hook {
namespace {

/// Everything that the thread on the pipe needs.
struct RequestJob {
    std::string line;
    bool takes_next;
    bool reads_reply;
    Channel<ReplyEvent> events;
    /// Set when the main thread stops waiting. Its lock keeps the process from ending between a note and its receipt.
    std::shared_ptr<Guarded<bool>> abandoned = std::make_shared<Guarded<bool>>();
};

/// Quillet keeps the note until it hears "taken", so that is said only of a note that the agent has got.
void hand_over_note(const RequestJob& job, HANDLE pipe) {
    const std::string answer = read_reply([pipe] { return read_some(pipe); }, [] {});
    const auto output = stop_handover_output(answer, has_new_stop_form(variable_text(env_var, "AI_AGENT")));
    const auto abandoned = job.abandoned->lock();
    if (output && !*abandoned && print_line(*output)) std::ignore = write_all(pipe, "taken\n");
}

std::string exchange(const RequestJob& job) {
    if (!job.takes_next && !job.reads_reply) {
        deliver_message(job.line);
        return {};
    }
    const UniqueHandle pipe = send_message(job.line);
    if (!pipe) return {};
    if (job.takes_next) {
        hand_over_note(job, pipe.get());
        return {};
    }
    return read_reply([&] { return read_some(pipe.get()); }, [&] { job.events.send({.keep_waiting = true}); });
}

/// Quillet's answer; empty when there is none.
std::string ask_quillet(const NormalizedHook& hook, const WaitPolicy& policy) {
    const std::vector<std::uint32_t> ancestors = ancestor_pids();
    const ProcessWatch agent = policy.reads_reply && !ancestors.empty() ? ProcessWatch(ancestors[0]) : ProcessWatch();
    const RequestJob job{
        .line = with_parents(hook.line, ancestors), .takes_next = hook.takes_next, .reads_reply = policy.reads_reply};
    run_in_background(job.events, [job] { return ReplyEvent{.answer = exchange(job)}; });

    const SystemClock clock;
    const WaitSources sources{
        .clock = clock,
        .next_event = [&](std::chrono::milliseconds timeout) { return job.events.receive(timeout); },
        .agent_has_ended = [&] { return agent.has_ended(); },
    };
    std::string answer = wait_for_reply(policy, sources);
    job.abandoned->set(true);
    return answer;
}

std::optional<std::string> reply_to_event(const HookArgs& args) {
    std::string event(canonical_event(args.event));
    try {
        if (const auto hook = normalize_payload(read_input_text(), args, current_folder(), env_var)) {
            event = hook->event;
            const std::string answer = ask_quillet(*hook, wait_policy(args.agent, event));
            return build_reply(args.agent, event, answer, hook->question_input, hook->always_suggestion);
        }
    } catch (const std::exception&) {
        // Out of memory or of threads. The agent goes on as it would without Quillet.
    }
    return build_reply(args.agent, event, {});
}

}  // namespace

void run_hook(const HookArgs& args) {
    if (const auto reply = reply_to_event(args)) print_line(*reply);
}

}  // namespace quillet::hook
