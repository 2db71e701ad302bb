/*
 * Carries the page's replies to the requests that wait for them. `add` files a receiver under a
 * new id, the commands turn each reply into a signal, and `signal_pending` looks up the receiver
 * and calls it. An answer or a decline also removes the receiver, so later replies to that id are
 * only logged.
 */
#include "app/bridge/pending.hpp"

namespace quillet::bridge {
namespace {

using enum ApprovalSignal::Kind;

Result<Json> read_answers(const Json& value) {
    if (!value.is_object()) return fail(type_mismatch(value, "a map"));
    return value;
}

}  // namespace

void Pending::register_commands(CommandTable& table) {
    table.on_main("approval_ack", [this](const Args& args) { signal_pending(args.text("requestId"), {ack}); });
    table.on_main("approval_decision", [this](const Args& args) {
        const std::string& id = args.text("requestId");
        decide(id, args.text("decision"));
    });
    table.on_main("approval_answer", [this](const Args& args) {
        const std::string& id = args.text("requestId");
        answer(id, args.record("answers", read_answers));
    });
    table.on_main("approval_decline", [this](const Args& args) {
        const std::string& id = args.text("requestId");
        log_.write_log("decline id={}", id);
        signal_pending(id, {decline});
    });
}

std::string Pending::add(Receiver receiver) {
    // In process 4120 the first request is "4120-1". The counter is atomic, so two threads adding
    // at once get different ids.
    std::string id = fmt::format("{}-{}", process_id_, ++last_number_);
    receivers_.lock()->emplace(id, std::move(receiver));
    return id;
}

void Pending::take_pending(const std::string& id) {
    // Does nothing when a decision has already removed the receiver.
    receivers_.lock()->erase(id);
}

bool Pending::is_waiting(std::string_view id) const {
    return receivers_.lock()->contains(id);
}

void Pending::hold_for_phone(std::string_view id) {
    signal_pending(id, {phone_held});
}

void Pending::signal_pending(std::string_view id, ApprovalSignal signal) {
    // Copied under the lock but called after its release, so that a receiver may call back into
    // this class and does not hold up other threads.
    Receiver receiver;
    {
        const auto receivers = receivers_.lock();
        if (const auto found = receivers->find(id); found != receivers->end()) {
            receiver = found->second;
            // Only the first decision counts.
            if (signal.kind != ack && signal.kind != phone_held) receivers->erase(found);
        }
    }
    if (receiver) {
        receiver(std::move(signal));
    } else {
        log_.write_log("reply for id={} — no pending request", id);
    }
}

void Pending::decide(std::string_view id, std::string_view decision) {
    // Any word but the two known ones becomes "deny", even "Allow" with a capital, so an
    // unexpected reply never grants anything.
    const std::string word(decision == "allow" || decision == "always" ? decision : "deny");
    log_.write_log("decision id={} {}", id, word);
    // Spelled out because inside the class plain `answer` means the method.
    signal_pending(id, {ApprovalSignal::Kind::answer, word});
}

void Pending::answer(std::string_view id, const Json& answers) {
    log_.write_log("decision id={} answered a question", id);
    // Answers of {"Color":"red"} are sent as {"answers":{"Color":"red"}}, a shape that cannot be
    // confused with the plain decision words.
    signal_pending(id, {ApprovalSignal::Kind::answer, write_json(Json{{"answers", answers}})});
}

}  // namespace quillet::bridge
