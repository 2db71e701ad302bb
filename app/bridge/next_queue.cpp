/*
 * Keeps a line of notes for each session, oldest first, and a count of the handovers in a row. A
 * session's entry is made by its first note and dropped once it has neither notes nor a count.
 * During a handover the note stays in line and its id is held in `busy`, so a failed one needs no
 * putting back. Pointers from `find_session` hold only until an entry is added or pruned.
 */
#include "app/bridge/next_queue.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "base/unicode.hpp"
#include "base/utf8.hpp"

namespace quillet::bridge {
namespace {

constexpr std::size_t kLongestNoteChars = 4000;
constexpr std::size_t kMostNotesOfASession = 10;
constexpr std::size_t kMostSessions = 40;
/// An agent that is kept going by its own Stop hook must come to rest at some point.
constexpr std::uint32_t kMostHandoversInARow = 8;

// Drops control characters except tab and line feed, so "a\r\nb" becomes "a\nb". Trimming comes
// last, so a note of blanks alone ends up empty and is refused.
std::string normal_note(std::string_view text) {
    std::u32string characters = decode_utf8(text);
    std::erase_if(characters, [](char32_t c) { return is_control(c) && c != U'\t' && c != U'\n'; });
    return std::string(trim(encode_utf8(characters)));
}

}  // namespace

Result<void> NextQueue::queue_note(const NextAddress& address, std::string_view text, std::string from) {
    std::string note = normal_note(text);
    if (note.empty() || address.session.empty()) return fail("empty");
    if (count_chars(note) > kLongestNoteChars) return fail("long");
    const NextSession* const session = find_session(address.session);
    // A known session is held to its own limit, a new one to the number of sessions. With 40
    // sessions, one that has 9 notes still gets a tenth, but a 41st session is refused.
    if (session ? session->notes.size() >= kMostNotesOfASession : sessions_.size() >= kMostSessions) {
        return fail("full");
    }
    append(address, std::move(note), std::move(from));
    return {};
}

std::optional<TakenNote> NextQueue::take_note(std::string_view id) {
    for (NextSession& session : sessions_) {
        const auto note = std::ranges::find(session.notes, id, &NextNote::id);
        if (note == session.notes.end()) continue;
        TakenNote taken{session.address, std::move(*note)};
        session.notes.erase(note);
        // This may erase the very entry that `session` refers to. The address was copied before,
        // and the return below leaves the loop before its iterator is used again.
        prune_sessions();
        return taken;
    }
    return std::nullopt;
}

void NextQueue::put_back(TakenNote taken) {
    append(taken.address, std::move(taken.note.text), std::move(taken.note.from));
}

std::optional<NextNote> NextQueue::begin_handover(std::string_view id) {
    NextSession* const session = find_session(id);
    if (!session || session->busy || session->notes.empty()) return std::nullopt;
    // Counts 0 to 7 pass, so after eight handovers the ninth Stop gets nothing until
    // `reset_handovers`.
    if (session->handovers >= kMostHandoversInARow) return std::nullopt;
    session->busy = session->notes.front().id;
    return session->notes.front();
}

void NextQueue::end_handover(std::string_view id, std::string_view note_id, bool taken) {
    NextSession* const session = find_session(id);
    if (!session) return;
    // The session may have been dropped and made anew meanwhile, and be busy with another note.
    if (session->busy == note_id) session->busy.reset();
    // A note that was not taken is still first in line and adds nothing to the count, so the next
    // Stop can be given it again.
    if (!taken) return;
    ++session->handovers;
    // Nothing is pruned here: the count must outlive the last note, or the next note would start
    // it from zero. The id may also match nothing, when the note was taken by hand meanwhile.
    std::erase_if(session->notes, [&](const NextNote& note) { return note.id == note_id; });
}

void NextQueue::reset_handovers(std::string_view id) {
    if (NextSession* const session = find_session(id)) session->handovers = 0;
    // Entries that were kept for their count alone can go now.
    prune_sessions();
}

Json NextQueue::next_queue_json() const {
    Json list = Json::array();
    for (const NextSession& session : sessions_) {
        if (session.notes.empty()) continue;
        Json notes = Json::array();
        for (const NextNote& note : session.notes)
            notes.push_back({{"id", note.id}, {"text", note.text}, {"from", note.from}});
        const NextAddress& address = session.address;
        list.push_back({{"session", address.session},
                        {"agent", address.agent},
                        {"project", address.project},
                        {"cwd", address.cwd},
                        {"notes", std::move(notes)}});
    }
    return list;
}

NextQueue::NextSession* NextQueue::find_session(std::string_view id) {
    const auto found = std::ranges::find_if(sessions_, [&](const auto& each) { return each.address.session == id; });
    return found == sessions_.end() ? nullptr : &*found;
}

void NextQueue::append(const NextAddress& address, std::string text, std::string from) {
    NextSession* session = find_session(address.session);
    // Adding an entry may move the others in memory, so no older session pointer may be used after
    // this.
    if (!session) session = &sessions_.emplace_back(NextSession{address});
    // The id is padded to 16 hex digits: a random 255 gives "00000000000000ff".
    session->notes.push_back({fmt::format("{:016x}", random_()), std::move(text), std::move(from)});
}

void NextQueue::prune_sessions() {
    std::erase_if(sessions_, [](const NextSession& each) { return each.notes.empty() && each.handovers == 0; });
}

}  // namespace quillet::bridge
