// The input is the tool input of a question, a line feed, and what Quillet writes on the pipe.
#include "base/fatal.hpp"
#include "base/text.hpp"
#include "hook/replies.hpp"
#include "hook/waiting.hpp"
#include "tests/fuzz/fuzz.hpp"

namespace quillet {
namespace {

// Plays the pipe: each read gets the next `chunk_size` bytes at most, and an empty string once all
// are used. `bytes` is this function's own view, so the caller's does not move.
std::string answer_in(std::string_view bytes, std::size_t chunk_size) {
    const auto read_some = [&] {
        const std::string chunk(bytes.substr(0, chunk_size));
        bytes.remove_prefix(chunk.size());
        return chunk;
    };
    return hook::read_reply(read_some, [] {});
}

void check_form(const std::string& output) {
    // An echoed input lies deeper than our own reader goes; the JSON library's has no limit.
    ensure(!output.contains('\n') && output.starts_with('{') && SortedJson::accept(output), "not one line of JSON");
}

// An empty list of questions must be refused first, because `all_of` is true for it. An answer
// counts unless it is null or an empty list or object; an empty string still counts.
bool answers_every_question(std::string_view answer, const SortedJson& question_input) {
    const SortedJson reply = read_sorted_json(answer).value_or(nullptr);
    const SortedJson& questions = member(question_input, "questions");
    return !questions.empty() && std::all_of(questions.begin(), questions.end(), [&](const SortedJson& question) {
        return !member(member(reply, "answers"), text_at(question, "question")).empty();
    });
}

}  // namespace

void fuzz_one(std::string_view input) {
    // Without a line feed the whole input goes to the pipe, and the empty question reads as null.
    const auto [question_text, bytes] = split_once(input, "\n").value_or(std::pair(std::string_view(), input));
    const SortedJson question_input = read_sorted_json(question_text).value_or(nullptr);
    const std::string answer = answer_in(bytes, bytes.size());
    // One byte at a time is the finest split, so each boundary inside the reply is tried.
    ensure(answer == answer_in(bytes, 1), "the answer depends on how it was split");

    const bool allowed = answer == "allow" || answer == "always";
    const bool answered = answers_every_question(answer, question_input);
    for (const std::string_view agent : {"", "codex", "copilot", "muse", "gemini", "antigravity"}) {
        for (const std::string_view event : {"PermissionRequest", "PreToolUse"}) {
            const auto output = hook::build_reply(agent, event, answer, question_input, question_input);
            if (!output) continue;
            check_form(*output);
            // The word counts wherever it stands, so an output that echoes the question's input is
            // held to this too. Answered questions excuse it only for the empty agent id.
            ensure(!output->contains("allow") || allowed || (answered && agent.empty()), "allowed without the user");
        }
    }
    for (const bool new_form : {false, true}) {
        if (const auto output = hook::stop_handover_output(answer, new_form)) check_form(*output);
    }
}

}  // namespace quillet
