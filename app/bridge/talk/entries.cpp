/*
 * Turns one line of an agent's transcript into the messages and tool calls to show for it. The
 * line is made valid UTF-8 and parsed, then goes to the reader for its source, which picks out
 * what to show by the record's type. Both readers build entries through `message` and `tool_call`,
 * where text is masked and cut to length, and leave the time unset; `talk_entries` then gives the
 * entries of a line the timestamp of its record. Nothing is carried from one line to the next, and
 * a line that does not parse gives no entries.
 */
#include "app/bridge/talk/entries.hpp"

#include <algorithm>
#include <array>

#include "app/bridge/last_path_part.hpp"
#include "app/bridge/talk/redaction.hpp"
#include "base/json.hpp"
#include "base/text.hpp"
#include "base/time.hpp"
#include "base/unicode.hpp"
#include "base/utf8.hpp"

namespace quillet::bridge {
namespace {

using namespace std::string_view_literals;
using Entries = std::vector<TalkEntry>;

// The tool's name and the ": " after it count towards this too, as the cut comes after they are
// joined.
constexpr std::size_t kMaxToolChars = 160;
constexpr std::size_t kNowhere = std::string_view::npos;

/// The first of these that a tool's input holds tells what the call is about.
constexpr std::array kClaudeDetailKeys{"command"sv, "file_path"sv, "notebook_path"sv, "path"sv,       "pattern"sv,
                                       "url"sv,     "query"sv,     "skill"sv,         "description"sv};
// "command" is looked up here as plain text; its list form is dealt with before these keys are
// tried.
constexpr std::array kCodexDetailKeys{"command"sv, "cmd"sv, "path"sv, "query"sv};
/// What stands between a shell and the command that it is to run.
constexpr std::array kShellSwitches{"-lc"sv, "-c"sv, "-Command"sv, "/c"sv};

/// The value if it is an array, else an empty one.
const Json& elements(const Json& value) {
    // Static, because the caller gets a reference that has to outlive this call.
    static const Json none = Json::array();
    return value.is_array() ? value : none;
}

// `who` is kept as a view, so it has to be a literal or something else that outlives the entry.
TalkEntry message(std::string_view who, std::string_view text) {
    return {who, mask_private_keys(text, kMaxMessageChars)};
}

TalkEntry tool_call(std::string_view name, std::string_view detail) {
    // An assignment is known by its line's first "=" or ":". So the detail is masked while its lines are still apart,
    // and again before the name brings a ":" of its own.
    const std::string lines = mask_secrets(detail);
    const std::string words = mask_secrets(join(split_words(lines), " "));
    return {"tool", mask_private_keys(words.empty() ? std::string(name) : join({name, words}, ": "), kMaxToolChars)};
}

std::string codex_call_detail(const Json& arguments) {
    if (const Json& command = member(arguments, "command"); command.is_array()) {
        std::vector<std::string_view> words;
        for (const Json& word : command) {
            if (const auto text = as_text(word)) words.push_back(*text);
        }
        // ["bash", "-lc", "ls | wc"] shows as "ls | wc", while ["git", "log", "-1"] has no switch
        // in the middle and is joined to "git log -1".
        const bool through_shell = words.size() == 3 && std::ranges::count(kShellSwitches, words[1]) > 0;
        return through_shell ? std::string(words[2]) : join(words, " ");
    }
    for (const std::string_view key : kCodexDetailKeys) {
        if (const auto text = as_text(member(arguments, key))) return std::string(*text);
    }
    return {};
}

/// The names of the files that a patch touches; any other input as it is.
std::string patch_detail(std::string_view input) {
    std::vector<std::string_view> names;
    for (const std::string_view line : split_lines(input)) {
        // "*** Update File: src/a.cpp" loses its stars, splits at " File: " and yields "a.cpp". A
        // line without the stars becomes empty text and yields no name.
        const auto header = split_once(strip_prefix(line, "*** ").value_or(""), " File: ");
        if (header) names.push_back(last_path_part(header->second));
    }
    return names.empty() ? std::string(input) : join(names, ", ");
}

Entries codex_message(const Json& payload) {
    std::vector<std::string_view> parts;
    for (const Json& part : elements(member(payload, "content"))) {
        if (const auto text = as_text(member(part, "text"))) parts.push_back(*text);
    }
    const std::string joined = join(parts, "\n");
    const std::string_view text = trim(joined);
    const std::string_view role = text_at(payload, "role");
    if (text.empty()) return {};
    if (role == "assistant") return {message("agent", text)};
    // What Codex itself puts in the user's mouth is wrapped in a tag.
    if (role == "user" && !text.starts_with('<')) return {message("you", text)};
    return {};
}

Entries codex_entries(const Json& line) {
    if (text_at(line, "type") != "response_item") return {};
    const Json& payload = member(line, "payload");
    const std::string_view type = text_at(payload, "type");
    const std::string_view name = text_at(payload, "name");
    if (type == "message") return codex_message(payload);
    if (type == "local_shell_call") return {tool_call("shell", codex_call_detail(member(payload, "action")))};
    if (type == "custom_tool_call") return {tool_call(name, patch_detail(text_at(payload, "input")))};
    if (type == "function_call") {
        // The arguments are JSON written inside a JSON string, so they are parsed a second time.
        // If that fails, an empty value takes their place and the call still gets its entry.
        return {tool_call(name, codex_call_detail(read_json(text_at(payload, "arguments")).value_or(Json())))};
    }
    return {};
}

std::string shown_tool_name(std::string_view name) {
    const auto of_server = strip_prefix(name, "mcp__");
    // "mcp__files__read" becomes "files: read"; a name without the prefix keeps its underscores.
    return of_server ? replace_all(*of_server, "__", ": ") : std::string(name);
}

std::string_view claude_call_detail(const Json& input) {
    for (const std::string_view key : kClaudeDetailKeys) {
        // A value that is not text passes the turn to the next key. Of a path only the last part
        // is shown, so "src/a.cpp" gives "a.cpp", but a "command" is shown whole.
        if (const auto text = as_text(member(input, key))) return key.ends_with("path") ? last_path_part(*text) : *text;
    }
    return {};
}

Entries claude_answer(const Json& content) {
    Entries entries;
    for (const Json& part : elements(content)) {
        const std::string_view type = text_at(part, "type");
        if (type == "tool_use") {
            entries.push_back(
                tool_call(shown_tool_name(text_at(part, "name")), claude_call_detail(member(part, "input"))));
        } else if (const std::string_view text = trim(text_at(part, "text")); type == "text" && !text.empty()) {
            entries.push_back(message("agent", text));
        }
    }
    return entries;
}

std::string without_reminders(std::string_view text) {
    constexpr std::string_view kOpen = "<system-reminder>";
    constexpr std::string_view kClose = "</system-reminder>";
    std::string kept;
    for (;;) {
        const std::size_t open = text.find(kOpen);
        const std::size_t close = text.find(kClose);
        // "a<system-reminder>x</system-reminder>b" comes out as "ab". A reminder that is never
        // closed stays in the text, so nothing after it is lost.
        if (close == kNowhere || close < open) return kept.append(text);
        kept.append(text.substr(0, open));
        text.remove_prefix(close + kClose.size());
    }
}

std::optional<std::string_view> between(std::string_view text, std::string_view open, std::string_view close) {
    const auto opened = split_once(text, open);
    const auto closed = opened ? split_once(opened->second, close) : std::nullopt;
    if (!closed) return std::nullopt;
    return trim(closed->first);
}

void add_user_text(std::string_view written, Entries& entries) {
    const std::string whole = without_reminders(written);
    const std::string_view text = trim(whole);
    // A command is recorded in tags: the name "/model" with the arguments "fast" is shown as
    // "/model fast". Without arguments, the outer trim takes away the blank that the join may
    // leave.
    if (const auto command = between(text, "<command-name>", "</command-name>")) {
        const std::string_view arguments = between(text, "<command-args>", "</command-args>").value_or("");
        entries.push_back(message("you", trim(join({*command, arguments}, " "))));
    } else if (!text.empty() && !text.starts_with("<local-command-") && !text.starts_with("Caveat:")) {
        entries.push_back(message("you", text));
    }
}

Entries claude_prompt(const Json& content) {
    Entries entries;
    // A prompt is either plain text or a list of parts, so at most one of these two steps adds
    // anything. Parts that are not of type "text" are passed over.
    if (const auto text = as_text(content)) add_user_text(*text, entries);
    for (const Json& part : elements(content)) {
        if (text_at(part, "type") == "text") add_user_text(text_at(part, "text"), entries);
    }
    return entries;
}

Entries claude_entries(const Json& line) {
    if (as_flag(member(line, "isSidechain")) == true || as_flag(member(line, "isMeta")) == true) return {};
    const Json& content = member(member(line, "message"), "content");
    const std::string_view type = text_at(line, "type");
    if (type == "assistant") return claude_answer(content);
    if (type == "user") return claude_prompt(content);
    return {};
}

}  // namespace

std::vector<TalkEntry> talk_entries(std::string_view line, TalkSource source) {
    const Result<Json> record = read_json(lossy_utf8(line));
    if (!record) return {};
    Entries entries = source == TalkSource::codex ? codex_entries(*record) : claude_entries(*record);
    const auto at = static_cast<std::uint64_t>(parse_timestamp(text_at(*record, "timestamp")).value_or(0));
    for (TalkEntry& entry : entries)
        entry.at = at;
    return entries;
}

}  // namespace quillet::bridge
