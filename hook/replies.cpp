#include "hook/replies.hpp"

#include <algorithm>
#include <set>

#include "base/unicode.hpp"
#include "hook/agents.hpp"

namespace quillet::hook {
namespace {

/// How an agent wants to be told a decision. An empty text prints nothing.
struct DecisionForm {
    std::string_view allow;
    std::string_view deny;
    std::string_view undecided;
};

constexpr DecisionForm kClaudeForm{
    .allow = R"({"hookSpecificOutput":{"hookEventName":"PermissionRequest","decision":{"behavior":"allow"}}})",
    .deny = R"({"hookSpecificOutput":{"hookEventName":"PermissionRequest",)"
            R"("decision":{"behavior":"deny","message":"Denied from Quillet"}}})",
};
constexpr DecisionForm kMuseForm{
    .allow = R"({"permissionDecision":"allow"})",
    .deny = R"({"permissionDecision":"deny"})",
};
// Copilot CLI reads "behavior" and "message" from its permission request hook, and "permissionDecision" only from its
// pre-tool hook; the older form stays beside the newer for the versions that still read it here. It takes "ask", as
// it takes an empty reply, for no decision, and asks the user itself.
constexpr DecisionForm kCopilotForm{
    .allow = R"({"behavior":"allow","permissionDecision":"allow"})",
    .deny = R"({"behavior":"deny","message":"Denied from Quillet","permissionDecision":"deny"})",
    .undecided = R"({"permissionDecision":"ask"})",
};
constexpr DecisionForm kAntigravityForm{
    .allow = R"({"decision":"allow"})",
    .deny = R"({"decision":"deny","reason":"Denied from Quillet"})",
    .undecided = R"({"decision":"ask"})",
};

constexpr std::string_view kHandoverPreamble = "The user left this for you in Quillet, to do next:\n\n";

std::optional<std::string> decision_reply(const DecisionForm& form, std::string_view answer) {
    if (answer == "allow" || answer == "always") return std::string(form.allow);
    if (answer == "deny") return std::string(form.deny);
    if (form.undecided.empty()) return std::nullopt;
    return std::string(form.undecided);
}

std::string event_output(std::string_view event, std::string_view key, SortedJson value) {
    SortedJson output;
    SortedJson& specific = output["hookSpecificOutput"];
    specific["hookEventName"] = event;
    specific[key] = std::move(value);
    return write_json(output);
}

std::string allow_with(std::string_view key, SortedJson value) {
    SortedJson decision;
    decision["behavior"] = "allow";
    decision[key] = std::move(value);
    return event_output(kPermissionRequest, "decision", std::move(decision));
}

std::set<std::string_view> labels_of(const SortedJson& question) {
    std::set<std::string_view> labels;
    const SortedJson& options = member(question, "options");
    if (!options.is_array()) return labels;
    for (const SortedJson& option : options) {
        if (const auto label = as_text(member(option, "label"))) labels.insert(*label);
    }
    return labels;
}

/// Whether the question got one of its own options or, where it takes several, at least one and none twice.
bool is_answered(const SortedJson& question, const SortedJson& answers) {
    const auto text = as_text(member(question, "question"));
    if (!text) return false;
    const SortedJson& answer = member(answers, *text);
    std::set<std::string_view> unchosen = labels_of(question);
    if (as_flag(member(question, "multiSelect")) != true) {
        const auto label = as_text(answer);
        return label && unchosen.contains(*label);
    }

    if (!answer.is_array()) return false;
    const std::size_t offered = unchosen.size();
    for (const SortedJson& choice : answer) {
        const auto label = as_text(choice);
        if (label && unchosen.erase(*label) == 0) return false;
    }
    return unchosen.size() < offered;
}

std::optional<std::string> answers_reply(std::string_view answer, const SortedJson& question_input) {
    const Result<SortedJson> reply = read_sorted_json(answer);
    if (!reply) return std::nullopt;
    const SortedJson& answers = member(*reply, "answers");
    const SortedJson& questions = member(question_input, "questions");
    if (!answers.is_object() || !questions.is_array() || questions.empty() || questions.size() != answers.size()) {
        return std::nullopt;
    }
    const auto answered = [&](const SortedJson& question) { return is_answered(question, answers); };
    if (!std::all_of(questions.begin(), questions.end(), answered)) return std::nullopt;

    SortedJson input = question_input;
    input["answers"] = answers;
    return allow_with("updatedInput", std::move(input));
}

std::optional<std::string> claude_permission_reply(std::string_view answer, const SortedJson& question_input,
                                                   const SortedJson& always_suggestion) {
    if (answer.starts_with('{')) return answers_reply(answer, question_input);
    if (answer == "always" && !always_suggestion.is_null()) {
        return allow_with("updatedPermissions", SortedJson::array({always_suggestion}));
    }
    return decision_reply(kClaudeForm, answer);
}

}  // namespace

std::optional<std::string> build_reply(std::string_view agent, std::string_view event, std::string_view answer,
                                       const SortedJson& question_input, const SortedJson& always_suggestion) {
    answer = trim(answer);
    if (event == kPermissionRequest) {
        if (!waits_on_permission(agent)) return std::nullopt;
        if (is_claude(agent)) return claude_permission_reply(answer, question_input, always_suggestion);
        return decision_reply(agent == "copilot" ? kCopilotForm : agent == "muse" ? kMuseForm : kClaudeForm, answer);
    }
    if (is_agy_pre_tool(agent, event)) return decision_reply(kAntigravityForm, answer);
    if (expects_empty_object(agent)) return "{}";
    return std::nullopt;
}

std::optional<std::string> stop_handover_output(std::string_view answer, bool new_stop_form) {
    const Result<SortedJson> reply = read_sorted_json(answer);
    const std::string_view note = reply ? trim(text_at(*reply, "next")) : "";
    if (note.empty()) return std::nullopt;

    const std::string text = std::string(kHandoverPreamble).append(note);
    if (new_stop_form) return event_output("Stop", "additionalContext", text);
    SortedJson output;
    output["decision"] = "block";
    output["reason"] = text;
    return write_json(output);
}

}  // namespace quillet::hook
