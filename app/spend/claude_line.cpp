/*
 * Takes one line of a Claude transcript and adds to the Source what it tells: where the session
 * ran, and one usage record. A search for two texts weeds out other lines before any JSON is
 * parsed. The pick overloads then tell JsonPicker which members to keep and which to skip. A line
 * of another type, without a message or without a readable time leaves the Source as it was.
 */
#include <algorithm>

#include "app/spend/byte_search.hpp"
#include "app/spend/json_picker.hpp"
#include "app/spend/lines.hpp"
#include "app/spend/prices.hpp"
#include "base/time.hpp"

namespace quillet::spend {
namespace {

struct ClaudeWrites {
    std::uint64_t one_hour = 0;
};

struct ClaudeUsage {
    std::uint64_t input = 0;
    std::uint64_t output = 0;
    std::uint64_t cache_creation = 0;
    std::uint64_t cache_read = 0;
    // When absent, the whole of cache_creation counts as write.
    std::optional<ClaudeWrites> writes;
    Text speed;
};

struct ClaudeMessage {
    Text id;
    Text model;
    std::optional<ClaudeUsage> usage;
};

struct ClaudeLine {
    Text type;
    Text timestamp;
    Text session_id;
    Text request_id;
    std::optional<bool> sidechain;
    std::optional<Quoted> cwd;
    std::optional<ClaudeMessage> message;
};

bool pick(JsonPicker& json, std::string_view key, ClaudeWrites& writes) {
    return key == "ephemeral_1h_input_tokens" ? json.read(writes.one_hour) : json.skip();
}

bool pick(JsonPicker& json, std::string_view key, ClaudeUsage& usage) {
    if (key == "input_tokens") return json.read(usage.input);
    if (key == "output_tokens") return json.read(usage.output);
    if (key == "cache_creation_input_tokens") return json.read(usage.cache_creation);
    if (key == "cache_read_input_tokens") return json.read(usage.cache_read);
    if (key == "cache_creation") return json.read(usage.writes);
    if (key == "speed") return json.read(usage.speed);
    return json.skip();
}

bool pick(JsonPicker& json, std::string_view key, ClaudeMessage& message) {
    if (key == "id") return json.read(message.id);
    if (key == "model") return json.read(message.model);
    if (key == "usage") return json.read(message.usage);
    return json.skip();
}

bool pick(JsonPicker& json, std::string_view key, ClaudeLine& line) {
    if (key == "type") return json.read(line.type);
    if (key == "timestamp") return json.read(line.timestamp);
    if (key == "sessionId") return json.read(line.session_id);
    if (key == "requestId") return json.read(line.request_id);
    if (key == "isSidechain") return json.read(line.sidechain);
    if (key == "cwd") return json.read(line.cwd);
    if (key == "message") return json.read(line.message);
    return json.skip();
}

/// Both lie near the end of a reply, after its text, and most other lines hold neither.
bool may_tell_usage(std::string_view line) {
    return find_last_text(line, kClaudeTexts[0]) != line.npos && find_last_text(line, kClaudeTexts[1]) != line.npos;
}

Used claude_used(const ClaudeUsage& usage) {
    // The one-hour part is contained in the total of cache writes. Of 1000 with 300 for an hour,
    // 700 go to write and 300 to write_long. A claimed 1200 is cut to 1000, or the subtraction
    // below would wrap around.
    const std::uint64_t write_long = usage.writes ? std::min(usage.writes->one_hour, usage.cache_creation) : 0;
    return {
        .input = usage.input,
        .output = usage.output,
        .write = usage.cache_creation - write_long,
        .write_long = write_long,
        .read = usage.cache_read,
    };
}

}  // namespace

void read_claude_line(Source& source, std::string_view line, ScanContext& context) {
    if (!may_tell_usage(line)) return;
    JsonPicker json(line);
    ClaudeLine parsed;
    if (!json.read_line(parsed) || parsed.type != "assistant" || !parsed.message) return;
    const std::optional<std::uint64_t> at = parse_timestamp(parsed.timestamp.value_or(""));
    if (!at) return;

    const std::uint64_t session = spend_hash({"claude", parsed.session_id.value_or("")});
    // The first line with a folder settles the session's place in this source, even if it carries
    // no usage. Asking has_place first also spares later lines the call to text().
    if (parsed.cwd && !has_place(source, session)) {
        add_place(source, session, parsed.cwd->text(), *at, parsed.sidechain.value_or(false));
    }

    const ClaudeMessage& message = *parsed.message;
    if (!message.usage) return;
    std::string_view model = strip_date_suffix(message.model.value_or(""));
    // The date is already gone, so the suffix lands on the bare model name. Since model is just a
    // view, the longer name needs storage that outlives this statement, which context.models
    // provides.
    if (message.usage->speed == "fast") model = context.models.keep(model, "-fast");
    UsageRecord record{.at = *at, .model = model, .session = session, .used = claude_used(*message.usage)};
    // Made from message and request together, so lines that repeat both get the same id. Without a
    // message id the record has none; a missing request id counts as an empty text.
    if (message.id) record.id = spend_hash({*message.id, parsed.request_id.value_or("")});
    add_usage(context, source, record);
}

}  // namespace quillet::spend
