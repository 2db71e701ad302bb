#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/clock.hpp"
#include "base/json.hpp"

namespace quillet::phone {

/// A request for the phones, as the page worded it.
struct Ask {
    std::string request_id;
    /// Random. The phones know the request by this alone, so an answer that is handed out again fits no later one.
    std::string token;
    Json note;
    Json card;
    /// The agent can wait for hours.
    bool waits_long = false;
};

/// What is due in one pass over the requests.
struct AskWork {
    struct Ending {
        std::string token;
        std::string outcome;
    };
    struct Attempt {
        Ask ask;
        /// An app on its line may yet say that it shows the request.
        bool young = false;
    };

    /// Of requests that a phone had taken.
    std::vector<Ending> endings;
    std::vector<Attempt> attempts;
    bool poll = false;
};

/// The requests that are on their way to the phones or wait for their answer, and when each is due. One thread at a
/// time.
class AskList {
public:
    /// Ignores a request that it holds already.
    void add(Ask ask, SteadyTime now);
    void end(std::string_view request_id, std::string outcome);
    /// A phone has taken it: from now on it is only polled for.
    void mark_sent(std::string_view request_id, SteadyTime now);

    /// Drops the requests that have ended, and counts what it gives as done.
    [[nodiscard]] AskWork take_work(SteadyTime now, bool anyone_to_ask);
    /// The id of the request with this token, unless it has ended.
    [[nodiscard]] std::optional<std::string> waiting_request(std::string_view token) const;
    [[nodiscard]] bool empty() const { return asks_.empty(); }

private:
    struct PhoneAsk {
        Ask ask;
        SteadyTime created;
        SteadyTime next_try;
        SteadyTime last_poll;
        std::optional<SteadyTime> sent{};
        std::optional<std::string> over{};
    };

    [[nodiscard]] PhoneAsk* find(std::string_view request_id);

    std::vector<PhoneAsk> asks_;
};

}  // namespace quillet::phone
