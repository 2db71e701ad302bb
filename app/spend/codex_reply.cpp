/*
 * Cuts the server's output into lines and picks out the one that answers the request for the
 * limits. OutputLines bounds both a single line and the whole output, so a flood ends the reading.
 */
#include "app/spend/codex_reply.hpp"

#include <array>

namespace quillet::spend {
namespace {

// Must match the id of the last request in kCodexRequests.
constexpr std::uint64_t kLimitsRequestId = 2;
constexpr std::size_t kChunkBytes = 8192;
constexpr std::size_t kMaxLineBytes = 256 * 1024;
constexpr std::size_t kMaxOutputBytes = 2 * 1024 * 1024;

class OutputLines {
public:
    explicit OutputLines(const ReadOutput& read) : read_(read) {}

    /// Nothing at the end, after a failure and beyond a limit.
    std::optional<std::string> next() {
        // Stops at a newline, an overlong line or the end of output. Bytes behind the newline stay
        // pending for the next call.
        while (!pending_.contains('\n') && pending_.size() <= kMaxLineBytes && !ended_) {
            std::array<char, kChunkBytes> chunk;
            const auto count = read_(chunk);
            if (!count) return std::nullopt;
            pending_.append(chunk.data(), *count);
            ended_ = *count == 0;
        }
        const std::size_t feed = pending_.find('\n');
        // Keeps the newline, so a blank line has one byte and an empty one means the end. A last
        // line without a newline is given as it is.
        std::string line = pending_.substr(0, feed == std::string::npos ? feed : feed + 1);
        pending_.erase(0, line.size());
        taken_ += line.size();
        if (line.empty() || line.size() > kMaxLineBytes || taken_ > kMaxOutputBytes) return std::nullopt;
        return line;
    }

private:
    const ReadOutput& read_;
    std::string pending_;
    std::size_t taken_ = 0;
    bool ended_ = false;
};

}  // namespace

std::optional<Json> read_plan_usage(const ReadOutput& read) {
    OutputLines lines(read);
    while (const auto line = lines.next()) {
        const auto message = read_json(*line);
        // Passes over other messages, such as the answer to initialize.
        if (!message || as_unsigned(member(*message, "id")) != kLimitsRequestId) continue;
        const Json& result = member(*message, "result");
        if (!result.is_object()) break;
        return Json{{"rateLimits", member(result, "rateLimits")},
                    {"rateLimitResetCredits", member(result, "rateLimitResetCredits")}};
    }
    return std::nullopt;
}

}  // namespace quillet::spend
