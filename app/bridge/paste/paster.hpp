#pragma once

#include <future>
#include <mutex>
#include <string_view>

#include "app/bridge/next_notes.hpp"
#include "app/bridge/session_table.hpp"
#include "app/core/feature.hpp"
#include "app/platform/clipboard.hpp"

namespace quillet::bridge {

enum class PasteOutcome {
    pasted,  ///< It is in the session's window, and the clipboard will be the user's again in a moment.
    copied,  ///< It waits on the clipboard for the user to paste it.
    opened,  ///< The same, and the desktop app is in front.
    failed,  ///< The clipboard could not be written, and is as it was.
};

/// The outcome's name, as the page and the log know it.
[[nodiscard]] std::string_view paste_word(PasteOutcome outcome);

/// Hands text to an agent's session as if the user had pasted it there. It never presses Enter.
class Paster : public Feature {
public:
    Paster(const SessionTable& sessions, NextNotes& notes, Log& log) : sessions_(sessions), notes_(notes), log_(log) {}

    void register_commands(CommandTable& table) override;

    /// `folder` helps to choose among the session's windows. The Claude desktop app gets `desktop_entries`, on the
    /// clipboard only; any other agent gets `paste_entries`.
    ///
    /// Pastes take turns, and each blocks for some hundred milliseconds: call it in the blocking pool.
    [[nodiscard]] PasteOutcome paste_into_session(std::string_view agent, std::string_view session_id,
                                                  std::string_view folder, const ClipboardEntries& desktop_entries,
                                                  const ClipboardEntries& paste_entries);

private:
    [[nodiscard]] PasteOutcome paste_into_window(ProcessId process, const ClipboardEntries& entries);
    [[nodiscard]] PasteOutcome copy_instead(std::string_view reason, const ClipboardEntries& entries);
    [[nodiscard]] PasteOutcome give_note(std::string_view id);

    const SessionTable& sessions_;
    NextNotes& notes_;
    Log& log_;
    /// Held for the whole of a paste. Guards `restoring_`.
    std::mutex turn_;
    std::future<void> restoring_;
};

}  // namespace quillet::bridge
