#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "app/phone/store/phones.hpp"

namespace quillet::phone {

/// What a phone can do to the computer itself. Each says whether it has begun, and returns at once.
struct ComputerControl {
    std::function<bool()> lock;
    /// Sleep comes a moment later, and only if `still_allowed` then says so.
    std::function<bool(std::function<bool()> still_allowed)> sleep;
};

/// The line that an ask came on.
class AskingLine {
public:
    virtual ~AskingLine() = default;

    [[nodiscard]] virtual const std::string& phone_id() const = 0;
    /// Is out before the call returns, or lost.
    virtual void reply(const Json& value) = 0;
    /// The app shows that request.
    virtual void has_seen(std::string_view request_id) = 0;
};

/// The gate for all that a phone's app asks. Every ask is checked against the phone's rights as they are at that
/// moment, and is then carried out here or handed to the page as "remote-asked". Any thread; may block on the disk.
class RemoteAsks {
public:
    RemoteAsks(Phones& phones, ComputerControl computer, Events& events, Log& log)
        : phones_(phones), computer_(std::move(computer)), events_(events), log_(log) {}

    void handle_remote_ask(AskingLine& line, const Json& ask) const;

private:
    void leave(AskingLine& line, const Json& ask) const;
    [[nodiscard]] bool sleep(const std::string& phone_id) const;
    [[nodiscard]] bool change_push(const Phone& phone, const Json& ask) const;
    [[nodiscard]] bool change_wants(const Phone& phone, const Json& ask) const;

    Phones& phones_;
    const ComputerControl computer_;
    Events& events_;
    Log& log_;
};

}  // namespace quillet::phone
