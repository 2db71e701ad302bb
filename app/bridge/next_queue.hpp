#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.hpp"
#include "base/result.hpp"

namespace quillet::bridge {

/// An instruction that the user left for an agent, to be given to it when it next stops.
struct NextNote {
    std::string id;
    std::string text;
    /// The phone that sent it; empty for a note left in the island.
    std::string from;
};

/// The agent session that a note is for.
struct NextAddress {
    std::string session;
    std::string agent;
    std::string project;
    std::string cwd;
};

struct TakenNote {
    NextAddress address;
    NextNote note;
};

/// The notes that wait, by session, in memory only. One thread at a time.
class NextQueue {
public:
    using RandomSource = std::function<std::uint64_t()>;

    explicit NextQueue(RandomSource random) : random_(std::move(random)) {}

    /// Fails with "empty", "long" or "full", and then changes nothing. A session keeps the address of its first note.
    [[nodiscard]] Result<void> queue_note(const NextAddress& address, std::string_view text, std::string from);

    [[nodiscard]] std::optional<TakenNote> take_note(std::string_view id);

    /// Last in its session's line and under a new id, even if the queue has filled up meanwhile.
    void put_back(TakenNote taken);

    /// The session's oldest note, which stays queued. Nothing while another is being handed over, or after too many
    /// in a row. A note that is given must be followed by `end_handover`.
    [[nodiscard]] std::optional<NextNote> begin_handover(std::string_view session);
    void end_handover(std::string_view session, std::string_view note_id, bool taken);
    void reset_handovers(std::string_view session);

    /// The sessions that have notes, as the page gets them.
    [[nodiscard]] Json next_queue_json() const;

private:
    struct NextSession {
        NextAddress address;
        std::vector<NextNote> notes;
        /// Notes taken at a Stop since the last reset.
        std::uint32_t handovers = 0;
        /// The id of the note that is being handed over.
        std::optional<std::string> busy;
    };

    [[nodiscard]] NextSession* find_session(std::string_view session);
    void append(const NextAddress& address, std::string text, std::string from);
    void prune_sessions();

    RandomSource random_;
    std::vector<NextSession> sessions_;
};

}  // namespace quillet::bridge
