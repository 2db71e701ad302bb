#pragma once

#include <map>

#include "app/phone/line_state.hpp"
#include "app/phone/push/courier.hpp"

namespace quillet::phone {

/// Pushes the page's notes to the phones that want them. An app on its live line gets no push: the page tells it there.
/// Every call blocks until its pushes have ended; any thread.
class Notices {
public:
    struct Needs {
        Phones& phones;
        const Courier& courier;
        const LineState& lines;
        std::function<std::uint32_t()> idle_seconds;
        Log& log;
    };

    explicit Notices(Needs needs) : needs_(std::move(needs)) {}

    void news(std::string_view kind, const Json& note) const;
    /// What the agents are doing. A phone that has been told this `digest` last is told only `again`.
    void live(const Json& note, const std::string& digest, bool again);
    /// One note to one phone, whatever it wants.
    [[nodiscard]] Result<void> test(std::string_view id, const Json& note) const;

private:
    [[nodiscard]] bool was_told(const std::string& id, const std::string& digest) const;

    const Needs needs_;
    /// By phone id.
    Guarded<std::map<std::string, std::string>> told_digests_;
};

}  // namespace quillet::phone
