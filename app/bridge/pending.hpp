#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "app/core/commands.hpp"
#include "base/guarded.hpp"

namespace quillet::bridge {

/// What reaches a request while it waits.
struct ApprovalSignal {
    enum class Kind {
        ack,         ///< The page shows the request.
        answer,      ///< The user has decided.
        phone_held,  ///< The request was handed to the paired phones.
        decline,     ///< The page lets go of the request without a decision.
    };

    Kind kind;
    /// Of an answer: "allow", "always", "deny", or the JSON object {"answers":…}.
    std::string text;
};

/// The requests that wait for a decision, by their ids. Decisions come from the page alone, also those made on a phone.
/// Any thread.
class Pending {
public:
    /// Called on the signalling thread, possibly just after the request has ended. It must not block.
    using Receiver = std::function<void(ApprovalSignal)>;

    /// Ids begin with the process id, so that an answer meant for an earlier run finds nothing.
    Pending(std::uint32_t process_id, Log& log) : process_id_(process_id), log_(log) {}

    void register_commands(CommandTable& table);

    /// Gives the new request's id.
    [[nodiscard]] std::string add(Receiver receiver);
    void take_pending(const std::string& id);

    /// False as soon as the request has been decided, declined or given up.
    [[nodiscard]] bool is_waiting(std::string_view id) const;

    /// Lets the request wait for hours instead of minutes. Call it once at most: a second call ends the request.
    void hold_for_phone(std::string_view id);

private:
    void signal_pending(std::string_view id, ApprovalSignal signal);
    void decide(std::string_view id, std::string_view decision);
    void answer(std::string_view id, const Json& answers);

    const std::uint32_t process_id_;
    Log& log_;
    std::atomic<std::uint64_t> last_number_ = 0;
    Guarded<std::map<std::string, Receiver, std::less<>>> receivers_;
};

}  // namespace quillet::bridge
