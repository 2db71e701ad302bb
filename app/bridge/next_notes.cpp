/*
 * Joins the queue of notes to the page's commands and to the messages that agents' hooks send. For
 * a message, `begin_handover` copies the session's oldest note while it stays queued, and
 * `end_handover` then drops it or leaves it in line. The queue is locked for one statement at a
 * time, never across those two calls, so the queue's own busy mark covers the gap between them.
 * Changes to the list are followed by `emit_next_changed`, which sends the whole list anew.
 */
#include "app/bridge/next_notes.hpp"

#include <algorithm>

namespace quillet::bridge {
namespace {

/// Whether the session has done something other than stop again after a note.
bool resets_handovers(const Json& message) {
    const std::string_view event = text_at(message, "hook_event_name");
    // A Stop whose flag reads true comes from an agent that a hook already kept going, so it must
    // not start the count again.
    if (event == "Stop") return as_flag(member(message, "stop_hook_active")) != true;
    return event == "PreToolUse" || event == "SessionEnd" || event == "SessionStart" || event == "UserPromptSubmit";
}

bool is_running_agent(const Json& task) {
    const std::string_view type = text_at(task, "type");
    // A task without a readable status counts as running, which holds the note back rather than
    // giving it too early.
    const std::string_view status = as_text(member(task, "status")).value_or("running");
    return (type == "subagent" || type == "workflow") && (status == "running" || status == "pending");
}

/// Such a session has not finished: it goes on by itself when that work ends.
bool has_background_work(const Json& message) {
    const Json& tasks = member(message, "background_tasks");
    return tasks.is_array() && std::any_of(tasks.begin(), tasks.end(), is_running_agent);
}

}  // namespace

void NextNotes::register_commands(CommandTable& table) {
    table.on_main("next_list", [this] { return queue_.lock()->next_queue_json(); });
    table.on_main("next_add", [this](const Args& args) { return leave_note(args); });
    table.on_main("next_pause", [this](const Args& args) { paused_ = args.flag("on"); });
    table.on_main("next_remove", [this](const Args& args) {
        // The taken note is simply dropped here, which is what removes it for good.
        const bool removed = take_note(args.text("id")).has_value();
        emit_next_changed();
        return removed;
    });
}

std::optional<TakenNote> NextNotes::take_note(std::string_view id) {
    return queue_.lock()->take_note(id);
}

void NextNotes::put_back(TakenNote taken) {
    queue_.lock()->put_back(std::move(taken));
}

void NextNotes::emit_next_changed() {
    // Locked before the list is read: otherwise one thread could read, a second read and send a
    // newer list, and the first then send its old one.
    const std::lock_guard in_turn(emitting_);
    const Json list = queue_.lock()->next_queue_json();
    events_.emit_to_island("next-changed", list);
}

std::optional<NextNote> NextNotes::begin_handover(Json& message) {
    // Erased before any return below, so the wish is gone from the message even when no note is
    // given.
    const bool takes_next = message.erase("quillet_takes_next") > 0;
    const std::string_view session = text_at(message, "session_id");
    // Comes before the handover, so that a Stop which resets the count can be given a note at
    // once, and it happens while paused too.
    if (resets_handovers(message)) queue_.lock()->reset_handovers(session);
    if (!takes_next || paused_ || has_background_work(message)) return std::nullopt;
    return queue_.lock()->begin_handover(session);
}

void NextNotes::end_handover(Json& message, const NextNote& note, bool taken) {
    queue_.lock()->end_handover(text_at(message, "session_id"), note.id, taken);
    log_.write_log("next: {}", taken ? "the agent goes on with what was left for it"
                                     : "it did not reach the agent, it stays in line");
    emit_next_changed();
    if (taken) message["quillet_next"] = note.text;
}

std::string NextNotes::leave_note(const Args& args) {
    NextAddress address;
    address.session = args.text("session");
    address.agent = args.text("agent");
    address.project = args.text("project");
    address.cwd = args.text("cwd");
    const std::string& text = args.text("text");
    const std::string& from = args.text("from");

    const Result<void> queued = queue_.lock()->queue_note(address, text, from);
    if (!queued) return queued.error().text;
    log_.write_log("next: something was left for an agent{}", from.empty() ? "" : ", from a phone");
    emit_next_changed();
    return {};
}

}  // namespace quillet::bridge
