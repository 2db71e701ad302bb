/*
 * Follows a Codex rollout line by line and turns its token reports into usage records. The lines
 * build on one another through source.turn: session_meta sets the thread and session, turn_context
 * names the model, and usage is counted under these. Usage that comes before any model is held
 * until begin_turn names one. Running totals are counted by their change, until the first usage
 * record appears and the totals are ignored from then on. The lines must therefore come in file
 * order.
 */
#include <algorithm>
#include <utility>

#include "app/spend/byte_search.hpp"
#include "app/spend/json_picker.hpp"
#include "app/spend/lines.hpp"
#include "app/spend/prices.hpp"
#include "base/time.hpp"

namespace quillet::spend {

// Beside `CodexUsage`, where the picker looks for it.
static bool pick(JsonPicker& json, std::string_view key, CodexUsage& usage) {
    if (key == "input_tokens") return json.read(usage.input_tokens);
    if (key == "cached_input_tokens") return json.read(usage.cached_input_tokens);
    if (key == "cache_write_input_tokens") return json.read(usage.cache_write_input_tokens);
    if (key == "output_tokens") return json.read(usage.output_tokens);
    return json.skip();
}

namespace {

/// A thread that descends from another begins by repeating that one's totals.
constexpr std::uint64_t kInheritedMs = 2000;

struct CodexInfo {
    std::optional<CodexUsage> total;
    std::optional<CodexUsage> last;
};

struct CodexPayload {
    Text type;
    Text id;
    Text session_id;
    Text parent_thread_id;
    Text forked_from_id;
    Text cwd;
    Text model;
    Text thread_id;
    Text response_id;
    std::optional<CodexInfo> info;
    std::optional<CodexUsage> usage;
};

struct CodexLine {
    Text timestamp;
    Text type;
    std::optional<CodexPayload> payload;
};

bool pick(JsonPicker& json, std::string_view key, CodexInfo& info) {
    if (key == "total_token_usage") return json.read(info.total);
    if (key == "last_token_usage") return json.read(info.last);
    return json.skip();
}

bool pick(JsonPicker& json, std::string_view key, CodexPayload& payload) {
    if (key == "type") return json.read(payload.type);
    if (key == "id") return json.read(payload.id);
    if (key == "session_id") return json.read(payload.session_id);
    if (key == "parent_thread_id") return json.read(payload.parent_thread_id);
    if (key == "forked_from_id") return json.read(payload.forked_from_id);
    if (key == "cwd") return json.read(payload.cwd);
    if (key == "model") return json.read(payload.model);
    if (key == "thread_id") return json.read(payload.thread_id);
    if (key == "response_id") return json.read(payload.response_id);
    // A null info is let through and ignored later, but one without a total fails the line.
    // count_total relies on this when it dereferences the total unchecked.
    if (key == "info") return json.read(payload.info) && (!payload.info || payload.info->total);
    if (key == "usage") return json.read(payload.usage);
    return json.skip();
}

bool pick(JsonPicker& json, std::string_view key, CodexLine& line) {
    if (key == "timestamp") return json.read(line.timestamp);
    if (key == "type") return json.read(line.type);
    if (key == "payload") return json.read(line.payload);
    return json.skip();
}

/// Looks for all four kinds in one pass.
bool may_tell_usage(std::string_view line) {
    constexpr std::string_view kLead = R"("type":")";
    // The closing quote belongs to each kind, so that a longer name with the same beginning does
    // not match.
    constexpr std::string_view kKinds[] = {"token_count\"", "token_usage_record\"", "turn_context\"", "session_meta\""};
    for (std::size_t at = find_text(line, kLead); at != line.npos; at = find_text(line, kLead)) {
        // Cuts the line behind the hit, so that the next search moves on. In a token_count event
        // the first hit may be the outer event_msg, which matches no kind, and the second the
        // payload's own type.
        line.remove_prefix(at + kLead.size());
        if (std::ranges::any_of(kKinds, [&](std::string_view kind) { return line.starts_with(kind); })) return true;
    }
    return false;
}

Used codex_used(const CodexUsage& usage) {
    // Negative counts, which growth can give, become 0 instead of huge unsigned numbers.
    const auto count = [](std::int64_t tokens) { return static_cast<std::uint64_t>(tokens < 0 ? 0 : tokens); };
    const std::uint64_t all_input = count(usage.input_tokens);
    // The input includes both cached kinds, so they are taken out of it. Of 1000 with 600 read and
    // 100 written, 300 remain as input. If 500 were written, they would be cut to the 400 left
    // after reading, which keeps the last subtraction from wrapping around.
    const std::uint64_t read = std::min(count(usage.cached_input_tokens), all_input);
    const std::uint64_t write = std::min(count(usage.cache_write_input_tokens), all_input - read);
    return {.input = all_input - read - write, .output = count(usage.output_tokens), .write = write, .read = read};
}

CodexUsage growth(const CodexUsage& old, const CodexUsage& now) {
    const auto of = [&](std::int64_t CodexUsage::*tokens) {
        // Subtracts as unsigned, where overflow is defined, and converts back. From 1000 to 1500
        // gives 500; a total that falls from 1500 to 200 gives -1300, which codex_used turns into
        // 0.
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(now.*tokens) - old.*tokens);
    };
    return {of(&CodexUsage::input_tokens), of(&CodexUsage::cached_input_tokens),
            of(&CodexUsage::cache_write_input_tokens), of(&CodexUsage::output_tokens)};
}

void count_or_hold(ScanContext& context, Source& source, std::string_view model, const CodexRecord& record) {
    // Turn is stored in the cache together with this list, so a record may wait from one scan to
    // the next.
    if (model.empty()) return source.turn.waiting.push_back(record);
    add_usage(context, source, {record.at, record.id, model, source.turn.session, codex_used(record.usage)});
}

void begin_session(Source& source, const CodexPayload& payload, std::uint64_t at) {
    Turn& turn = source.turn;
    // The first session_meta with an id settles the thread; a later one must not change whose
    // records are counted.
    if (!turn.thread.empty()) return;
    turn.thread = payload.id.value_or("");
    // Without a session id the thread's own id stands in for it.
    turn.session = spend_hash({"codex", payload.session_id.value_or(turn.thread)});
    turn.born = at;
    // A fork is an heir, whose early totals are passed over, but no helper: add_place is told of a
    // parent thread alone.
    turn.heir = payload.parent_thread_id || payload.forked_from_id;
    add_place(source, turn.session, payload.cwd.value_or(""), at, payload.parent_thread_id.has_value());
}

void begin_turn(ScanContext& context, Source& source, const CodexPayload& payload) {
    // A turn that names no model goes on with the one before.
    if (!payload.model) return;
    Turn& turn = source.turn;
    turn.model = strip_date_suffix(*payload.model);
    // Takes the list out of the turn first, so that a held record is counted once. It keeps its
    // own time and gets the model named now.
    for (const CodexRecord& record : std::exchange(turn.waiting, {})) {
        add_usage(context, source, {record.at, record.id, turn.model, turn.session, codex_used(record.usage)});
    }
}

void count_record(ScanContext& context, Source& source, const CodexPayload& payload, std::uint64_t at) {
    Turn& turn = source.turn;
    // Set before the checks, so even a record of another thread, or one without usage, ends the
    // counting of totals.
    turn.records = true;
    // A record that names no thread is taken for this thread's own.
    if (!payload.usage || payload.thread_id.value_or(turn.thread) != turn.thread) return;
    CodexRecord record{.at = at, .usage = *payload.usage};
    if (payload.response_id) record.id = spend_hash({"codex", *payload.response_id});
    const std::string_view model = payload.model ? strip_date_suffix(*payload.model) : std::string_view(turn.model);
    count_or_hold(context, source, model, record);
}

void count_total(ScanContext& context, Source& source, const CodexPayload& payload, std::uint64_t at) {
    Turn& turn = source.turn;
    if (turn.records || !payload.info) return;
    // The new total is stored even when it is not counted, so that the next growth is measured
    // from it.
    const CodexUsage old = std::exchange(turn.total, *payload.info->total);
    // An unchanged total is a mere repeat. For an heir born at 10000, totals before 12000 are
    // taken as inherited: one at 11500 is stored but not counted, and one at 12500 is counted.
    if (turn.total == old || (turn.heir && at < turn.born + kInheritedMs)) return;
    // The reported last usage goes first. Otherwise the difference is taken, which for a first
    // total is all of it, as the old one is zero.
    const CodexUsage usage = payload.info->last.value_or(growth(old, turn.total));
    count_or_hold(context, source, turn.model, {.at = at, .usage = usage});
}

}  // namespace

void read_codex_line(Source& source, std::string_view line, ScanContext& context) {
    if (!may_tell_usage(line)) return;
    JsonPicker json(line);
    CodexLine parsed;
    if (!json.read_line(parsed) || !parsed.payload) return;
    const std::optional<std::uint64_t> at = parse_timestamp(parsed.timestamp.value_or(""));
    if (!at) return;

    const CodexPayload& payload = *parsed.payload;
    // An event_msg is a wrapper whose payload names the real kind; other lines name it themselves.
    const Text kind = parsed.type == "event_msg" ? payload.type : parsed.type;
    if (kind == "session_meta") return begin_session(source, payload, *at);
    if (kind == "turn_context") return begin_turn(context, source, payload);
    if (kind == "token_usage_record") return count_record(context, source, payload, *at);
    if (kind == "token_count") return count_total(context, source, payload, *at);
}

}  // namespace quillet::spend
