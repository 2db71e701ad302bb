#pragma once

#include <future>
#include <string>

#include "app/core/commands.hpp"
#include "app/core/shared_settings.hpp"
#include "tests/support/recording.hpp"

namespace quillet::test {

/// What a feature is built with, and the page's side of it: register the feature with `commands`, then `call`.
class FakePage {
public:
    RecordingLog log;
    RecordingEvents events;
    SharedSettings settings{{}, [](const Settings&) { return Result<void>(); }, events, log};
    TaskRuntime runtime{log};
    CommandTable commands{runtime, log};

    /// Starts a call without waiting for its reply.
    std::future<Reply> begin(PageCall call);

    /// The result of a call. Throws, failing the test, when it is answered with an error.
    Json call(std::string command, Json args = Json::object());

    /// The error of a call; empty when it succeeds.
    std::string error_of(std::string command, Json args = Json::object());
};

}  // namespace quillet::test
