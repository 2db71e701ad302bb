#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/worker.hpp"
#include "app/phone/line/line_timing.hpp"
#include "app/phone/line/presence.hpp"
#include "app/phone/line/relay_finder.hpp"
#include "app/phone/line/remote_asks.hpp"

namespace quillet::phone {

/// One phone's live line: a thread that connects to the relay again and again until it is stopped. That thread alone
/// holds the keys, handles the asks and sends. It is never joined, since it may be deep in a call to the network: it
/// shares the line's ownership instead. Any thread may call, and no call waits for the network.
class Line : public std::enable_shared_from_this<Line> {
public:
    /// All of it must live until the process ends.
    struct Needs {
        RelayFinder& relays;
        const RemoteAsks& asks;
        const Clock& clock;
        Events& events;
        Log& log;
    };

    /// `secret` is the bytes, not their stored text.
    Line(Needs needs, std::string phone_id, std::string secret);

    void start();
    void stop();

    /// Queues a value for the app. False without a connection; without keys the value is dropped later.
    [[nodiscard]] bool say(Json value);

    [[nodiscard]] const Presence& presence() const { return presence_; }

private:
    class Session;

    void line_thread();
    /// One attempt. Gives the wait before the next.
    [[nodiscard]] std::chrono::milliseconds attempt();
    [[nodiscard]] Result<void> line_session(const RelayTarget& target);

    const Needs needs_;
    const std::string phone_id_;
    const std::string secret_;
    Presence presence_;
    Wakeup wakeup_;
    /// There only while a connection is.
    Guarded<std::optional<std::vector<Json>>> outbox_;
    Attempts attempts_;
};

}  // namespace quillet::phone
