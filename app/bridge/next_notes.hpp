#pragma once

#include <atomic>
#include <mutex>

#include "app/bridge/next_queue.hpp"
#include "app/core/commands.hpp"
#include "app/core/events.hpp"
#include "base/guarded.hpp"

namespace quillet::bridge {

/// The one queue of notes, as the page, the relay and the paste share it. Any thread.
class NextNotes {
public:
    NextNotes(NextQueue::RandomSource random, Events& events, Log& log)
        : queue_(NextQueue(std::move(random))), events_(events), log_(log) {}

    void register_commands(CommandTable& table);

    // For giving a note by hand: while it is out, no Stop can be handed it. Neither call tells the page; end with
    // `emit_next_changed`.
    [[nodiscard]] std::optional<TakenNote> take_note(std::string_view id);
    void put_back(TakenNote taken);
    void emit_next_changed();

    /// Hears every message that waits for no decision, and removes its wish for a note. Gives the note to hand over,
    /// if there is one; `end_handover` must then follow.
    [[nodiscard]] std::optional<NextNote> begin_handover(Json& message);

    /// A note that was taken leaves the queue and is recorded in the message.
    void end_handover(Json& message, const NextNote& note, bool taken);

private:
    /// Empty, or the word for why the note was refused.
    std::string leave_note(const Args& args);

    Guarded<NextQueue> queue_;
    std::atomic<bool> paused_ = false;
    /// Keeps an older list from reaching the page after a newer one.
    std::mutex emitting_;
    Events& events_;
    Log& log_;
};

}  // namespace quillet::bridge
