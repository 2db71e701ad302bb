#pragma once

#include <map>
#include <memory>
#include <string>

#include "app/core/feature.hpp"
#include "app/phone/line/line.hpp"
#include "app/phone/line_state.hpp"

namespace quillet::phone {

/// Keeps a live line for every paired phone that runs the app, from the page's `remote_ready` on. Must live until the
/// process ends, as the lines' threads are not waited for.
class LiveLines final : public Feature {
public:
    struct Needs {
        std::string_view service_host;
        Https https;
        Phones& phones;
        const Clock& clock;
        TaskRuntime& runtime;
        Events& events;
        Log& log;
    };

    explicit LiveLines(const Needs& needs);

    void register_commands(CommandTable& table) override;

    /// For the notices, which spare a phone whose app is on its line.
    [[nodiscard]] LineState state();

private:
    void sync_lines();
    void remote_ready();
    [[nodiscard]] std::shared_ptr<Line> find(std::string_view phone_id);

    const Needs needs_;
    RelayFinder relays_;
    const RemoteAsks asks_;
    /// By phone id.
    Guarded<std::map<std::string, std::shared_ptr<Line>, std::less<>>> lines_;
};

}  // namespace quillet::phone
