// Lines as the agents write them.
#pragma once

#include <string>
#include <string_view>

#include <fmt/format.h>

#include "base/time.hpp"

namespace quillet::spend {

inline constexpr std::int64_t kNow = 1'773'144'000'000;  // 2026-03-10 12:00 UTC
// 1'773'144'000'000 / 86'400'000 is 20522.5, so this is day 20522 and kNow lies 12 hours from
// either end of it.
inline constexpr std::int64_t kToday = kNow / kMsPerDay;

// Division drops the part of the day that has passed: any time from midnight up to the next
// midnight gives the same number.
inline std::int64_t utc_day(std::uint64_t unix_ms) {
    return static_cast<std::int64_t>(unix_ms) / kMsPerDay;
}

inline std::string timestamp(std::int64_t at) {
    const CivilTime t = civil_from_unix_ms(at);
    return fmt::format("{}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", t.year, t.month, t.day, t.hour, t.minute, t.second,
                       t.millisecond);
}

// The strings go into the JSON unescaped. A path therefore needs its backslashes doubled already,
// usage is a list of members without braces, and content is a whole JSON value. Designated
// initializers must follow the order of the fields.
struct ClaudeReply {
    std::string id = "m1";
    std::string usage = R"("output_tokens":1000)";
    std::string model = "claude-opus-5";
    std::string session = "s1";
    std::string cwd = R"(C:\\code\\shop)";
    std::int64_t at = kNow;
    std::string content = "[]";
};

// The request's id is made from the message's, m1 giving rm1, so two replies with the same id
// agree in both.
inline std::string claude(const ClaudeReply& reply) {
    return fmt::format(R"({{"cwd":"{}","sessionId":"{}","message":{{"id":"{}","model":"{}","content":{},)"
                       R"("usage":{{{}}}}},"requestId":"r{}","type":"assistant","timestamp":"{}"}})"
                       "\n",
                       reply.cwd, reply.session, reply.id, reply.model, reply.content, reply.usage, reply.id,
                       timestamp(reply.at));
}

// The payload is the inside of an object: this function adds the braces around it and the newline
// that ends the line.
inline std::string codex(std::string_view type, std::string_view payload, std::int64_t at = kNow) {
    return fmt::format("{{\"timestamp\":\"{}\",\"type\":\"{}\",\"payload\":{{{}}}}}\n", timestamp(at), type, payload);
}

inline std::string codex_total(std::int64_t input, std::int64_t output, std::int64_t at = kNow) {
    return codex("event_msg",
                 fmt::format(R"("type":"token_count","info":{{"total_token_usage":)"
                             R"({{"input_tokens":{},"output_tokens":{}}},"last_token_usage":null}})",
                             input, output),
                 at);
}

}  // namespace quillet::spend
