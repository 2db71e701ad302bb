#pragma once

#include "app/core/shared_settings.hpp"
#include "app/phone/line_state.hpp"
#include "app/phone/notices/ask_list.hpp"
#include "app/phone/push/courier.hpp"

namespace quillet::phone {

/// Carries requests to the phones, and their answers to the page. It never decides: the page checks each answer.
class Asker {
public:
    static constexpr std::chrono::seconds kPassInterval{1};

    struct Needs {
        Phones& phones;
        const Mailbox& mailbox;
        const WebPush& push;
        const Courier& courier;
        const LineState& lines;
        std::function<std::uint32_t()> idle_seconds;
        /// Lets the agent's request wait for hours. Called once at most for each.
        std::function<void(std::string_view request_id)> hold_for_phone;
        const SharedSettings& settings;
        const Clock& clock;
        Events& events;
        Log& log;
    };

    explicit Asker(Needs needs) : needs_(std::move(needs)) {}

    /// False, and nothing is kept, while no phone is paired. Like `done`, it never waits for the network; any thread.
    [[nodiscard]] bool ask(std::string request_id, Json note, Json card, bool waits_long);
    void done(std::string_view request_id, std::string outcome);

    /// Does what is due, and says whether any request is left. Blocks on the network; one thread at a time.
    [[nodiscard]] bool pass();

private:
    using Filter = std::function<bool(const Phone&)>;

    void announce(const AskWork::Ending& ending) const;
    void hand_over(const AskWork::Attempt& attempt, const Filter& is_asked);
    [[nodiscard]] bool reach(const Phone& phone, const AskWork::Attempt& attempt) const;
    [[nodiscard]] Result<void> send(const Phone& phone, const Ask& ask) const;
    void poll(const Phone& phone) const;
    void pass_on(std::string_view phone_id, const Json& answer) const;

    const Needs needs_;
    Guarded<AskList> asks_;
};

}  // namespace quillet::phone
