// The input is an agent's event.
#include "base/fatal.hpp"
#include "base/utf8.hpp"
#include "hook/message.hpp"
#include "hook/statusline.hpp"
#include "hook/string_cut.hpp"
#include "tests/fuzz/fuzz.hpp"

namespace quillet {
namespace {

using namespace hook;

// Recurses through arrays and objects; numbers, flags and null pass, and an object's keys are not
// looked at. The ellipsis is allowed on top of the limit.
bool is_bounded(const SortedJson& value) {
    if (const auto text = as_text(value)) return text->size() <= kStringLimitBytes + kEllipsis.size();
    return !value.is_structured() || std::all_of(value.begin(), value.end(), is_bounded);
}

void check_line(std::string_view line) {
    // The first line feed must be the last byte, so the line ends in one and holds no other.
    ensure(line.find('\n') == line.size() - 1 && is_valid_utf8(line), "the message is not one line of text");
    const Result<SortedJson> message = read_sorted_json(line);
    // Arguments that came as JSON inside a string end up one level deeper than they were read at.
    if (!message && message.error().text.starts_with("nesting")) return;
    ensure(message && member(*message, "hook_event_name").is_string(), "the message names no event");
    // Only the `tool_input` of a PostToolUse may keep long strings, at any depth; under another
    // event the same member must be cut.
    const bool may_hold_diff = text_at(*message, "hook_event_name") == "PostToolUse";
    for (const auto& [key, value] : message->items()) {
        ensure((may_hold_diff && key == "tool_input") || is_bounded(value), "a string was not cut");
    }
}

void check_cut_is_declared(const SortedJson& payload, std::string_view line) {
    const Result<SortedJson> message = read_sorted_json(line);
    if (!message || !payload.contains("tool_input")) return;
    const bool whole = member(*message, "tool_input") == member(payload, "tool_input");
    // A mark on an unchanged request is accepted; only a change without a mark fails.
    ensure(whole || as_flag(member(*message, "quillet_cut")) == true, "a request was changed without a mark");
}

}  // namespace

void fuzz_one(std::string_view input) {
    // Every variable has the same value, the input's first eight bytes, so what comes from the
    // environment is arbitrary too and may end inside a character.
    const Environment environment = [&](std::string_view) { return std::string(input.substr(0, 8)); };
    const Result<SortedJson> payload = read_sorted_json(without_bom(input));
    const std::uint32_t parents[] = {8, 4};
    for (const HookArgs& args : {HookArgs{"", "PermissionRequest"}, HookArgs{"antigravity", "PreToolUse"},
                                 HookArgs{"copilot", "postToolUse"}}) {
        const std::optional<NormalizedHook> hook = normalize_payload(input, args, "folder", environment);
        // This also makes `*payload` valid below: there is a hook only if the payload was read. An
        // input of `[1]` must give none.
        ensure(hook.has_value() == (payload && payload->is_object()), "objects and nothing else make a message");
        if (!hook) continue;
        check_line(with_parents(hook->line, parents));
        if (hook->event == "PermissionRequest") check_cut_is_declared(*payload, hook->line);
    }
    if (const auto line = statusline_message(input)) check_line(*line);
}

}  // namespace quillet
