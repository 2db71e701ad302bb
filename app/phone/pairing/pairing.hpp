#pragma once

#include <atomic>
#include <chrono>

#include "app/phone/mailbox.hpp"
#include "app/phone/pairing/join.hpp"
#include "app/phone/store/phones.hpp"
#include "base/clock.hpp"

namespace quillet::phone {

/// Joins a phone to this computer by a code on the screen. Only the newest code counts, for one phone, and only until
/// it runs out or is put away. `begin` and `poll` block on the network. Any thread.
class Pairing {
public:
    static constexpr std::chrono::seconds kPollInterval{2};

    struct Needs {
        std::string_view service_host;
        std::string computer_name;
        Path config_dir;
        Phones& phones;
        const Mailbox& mailbox;
        const Clock& clock;
        Events& events;
        Log& log;
    };

    /// One code that has been shown.
    struct Round {
        std::uint64_t number = 0;
        PhoneKeys keys;
        Json hello;
        SteadyTime deadline;
        /// For the page: the code and its QR symbol.
        Json offer;
    };

    explicit Pairing(Needs needs) : needs_(std::move(needs)) {}

    /// Makes a code and leaves a greeting on its channel.
    [[nodiscard]] Result<Round> begin(std::string_view lang);
    /// Looks once for a phone's answer and deals with it. False when the round is over.
    [[nodiscard]] bool poll(const Round& round);
    void put_away();

private:
    [[nodiscard]] Json greeting(std::string_view lang) const;
    [[nodiscard]] std::optional<Join> take_join(const Round& round) const;
    void handle(const Round& round, const Join& join);
    [[nodiscard]] Result<Phone> welcome(const Round& round, const Join& join, const PhoneKeys& keys) const;
    /// Ends the round, and says whether it was still open.
    [[nodiscard]] bool close(const Round& round);

    const Needs needs_;
    std::atomic<std::uint64_t> newest_ = 0;
    /// The number of the round whose code counts, or 0.
    std::atomic<std::uint64_t> open_ = 0;
};

}  // namespace quillet::phone
