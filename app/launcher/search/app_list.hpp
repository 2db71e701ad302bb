#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/core/worker.hpp"
#include "app/launcher/search/ranking.hpp"
#include "base/clock.hpp"
#include "base/guarded.hpp"
#include "base/result.hpp"

namespace quillet::launcher {

/// The installed apps. Reading them takes the shell a while, so that happens on a thread of its own: at once, and again
/// when they are asked for and have grown old. Any thread.
class AppList {
public:
    using Reader = std::function<Result<std::vector<AppEntry>>()>;
    using Apps = std::shared_ptr<const std::vector<AppEntry>>;

    AppList(Reader reader, const Clock& clock, Log& log);

    /// The last good reading, without waiting for a new one. Empty at first, never null.
    [[nodiscard]] Apps current();

private:
    struct State {
        Apps apps;
        SteadyTime next_refresh;
    };

    void refresh();

    Reader reader_;
    const Clock& clock_;
    Log& log_;
    Guarded<State> state_;
    Worker worker_;
};

}  // namespace quillet::launcher
