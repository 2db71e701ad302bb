#include "app/bridge/paste/paster.hpp"

#include <array>
#include <chrono>
#include <thread>
#include <utility>

#include "app/bridge/paste/clipboard_loan.hpp"
#include "app/bridge/paste/session_windows.hpp"
#include "app/core/worker.hpp"
#include "base/text.hpp"
#include "base/unicode.hpp"

namespace quillet::bridge {
namespace {

using namespace std::chrono_literals;

/// For a raised window to give the keyboard to its prompt.
constexpr auto kFocusDelay = 250ms;
/// For those who watch the clipboard to have had their look.
constexpr auto kKeysDelay = 40ms;
/// For the window to read the clipboard.
constexpr auto kRestoreDelay = 700ms;

constexpr std::string_view kCovered = "another window is in front";

bool press_paste_keys() {
    const auto key = [](WORD code, DWORD flags) {
        return INPUT{.type = INPUT_KEYBOARD, .ki = {.wVk = code, .dwFlags = flags}};
    };
    std::array keys{key(VK_CONTROL, 0), key('V', 0), key('V', KEYEVENTF_KEYUP), key(VK_CONTROL, KEYEVENTF_KEYUP)};
    return SendInput(keys.size(), keys.data(), sizeof(INPUT)) == keys.size();
}

}  // namespace

std::string_view paste_word(PasteOutcome outcome) {
    constexpr std::array<std::string_view, 4> kWords{"pasted", "copied", "opened", "failed"};
    return kWords[std::to_underlying(outcome)];
}

void Paster::register_commands(CommandTable& table) {
    table.on_pool(
        "next_give", [this](const Args& args) { return paste_word(give_note(args.text("id"))); }, Json("failed"));
    table.on_main("open_claude_desktop", [] { return open_session_app(); });
}

PasteOutcome Paster::paste_into_session(std::string_view agent, std::string_view session_id, std::string_view folder,
                                        const ClipboardEntries& desktop_entries,
                                        const ClipboardEntries& paste_entries) {
    const std::lock_guard turn(turn_);
    // Until then, the clipboard holds the last paste, which must not be saved as the user's.
    if (restoring_.valid()) restoring_.wait();

    if (agent == "claude-desktop") {
        if (!ClipboardLoan::replace_with(desktop_entries)) return PasteOutcome::failed;
        return open_session_app() ? PasteOutcome::opened : PasteOutcome::copied;
    }
    const std::optional<ProcessId> process = sessions_.window_process(session_id);
    if (!process) return copy_instead("the session's window is not known", paste_entries);
    if (!bring_session_forward(*process, folder)) return copy_instead("its window did not come forward", paste_entries);
    return paste_into_window(*process, paste_entries);
}

PasteOutcome Paster::paste_into_window(ProcessId process, const ClipboardEntries& entries) {
    std::this_thread::sleep_for(kFocusDelay);
    if (!is_in_front(process)) return copy_instead(kCovered, entries);
    std::optional<ClipboardLoan> loan = ClipboardLoan::replace_with(put_private_text(entries));
    if (!loan) return PasteOutcome::failed;

    // Saving the clipboard can take a second, in which the user may have clicked elsewhere.
    std::this_thread::sleep_for(kKeysDelay);
    const bool in_front = is_in_front(process);
    if (!in_front || !press_paste_keys()) {
        const PasteOutcome outcome = copy_instead(in_front ? "the keys were refused" : kCovered, entries);
        if (outcome == PasteOutcome::failed) loan->give_back();
        return outcome;
    }
    restoring_ = std::async(std::launch::async, [loan = std::move(loan)]() mutable {
        std::this_thread::sleep_for(kRestoreDelay);
        // The future keeps this function alive, but need not keep the saved bytes.
        std::exchange(loan, std::nullopt)->give_back();
    });
    return PasteOutcome::pasted;
}

PasteOutcome Paster::copy_instead(std::string_view reason, const ClipboardEntries& entries) {
    log_.write_log("shelf: not pasted: {}", reason);
    return ClipboardLoan::replace_with(entries) ? PasteOutcome::copied : PasteOutcome::failed;
}

PasteOutcome Paster::give_note(std::string_view id) {
    std::optional<TakenNote> taken = notes_.take_note(id);
    if (!taken) return PasteOutcome::failed;

    PasteOutcome outcome = PasteOutcome::failed;
    log_exceptions(log_, "next", [&] {
        // A line break would send the prompt before the user has seen it.
        const ClipboardEntries entries = text_clipboard_entries(join(split_words(taken->note.text), " "));
        const NextAddress& to = taken->address;
        outcome = paste_into_session(to.agent, to.session, to.cwd, entries, entries);
    });
    if (outcome == PasteOutcome::failed) notes_.put_back(*std::move(taken));
    log_.write_log("next: given by hand: {}", paste_word(outcome));
    notes_.emit_next_changed();
    return outcome;
}

}  // namespace quillet::bridge
