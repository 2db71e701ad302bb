#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/core/env_lookup.hpp"
#include "app/platform/https.hpp"
#include "base/clock.hpp"
#include "base/guarded.hpp"

namespace quillet::phone {

struct RelayTarget {
    /// A name or an address, without brackets.
    std::string host;
    std::uint16_t port = 443;
    bool secure = true;

    bool operator==(const RelayTarget&) const = default;
};

/// Finds the relay for all lines. Any thread.
class RelayFinder {
public:
    RelayFinder(std::string_view service_host, Https https, EnvLookup env, const Clock& clock)
        : service_host_(service_host), https_(std::move(https)), env_(std::move(env)), clock_(clock) {}

    /// The loopback address in QUILLET_RELAY, for whoever develops a relay; else the one that the web service names,
    /// which is remembered for six hours. Nothing when the service has no relay. May block on the network.
    [[nodiscard]] Result<std::optional<RelayTarget>> find();

private:
    struct Known {
        SteadyTime since;
        RelayTarget target;
    };

    [[nodiscard]] Result<std::optional<RelayTarget>> ask_service();

    const std::string service_host_;
    const Https https_;
    const EnvLookup env_;
    const Clock& clock_;
    Guarded<std::optional<Known>> known_;
};

}  // namespace quillet::phone
