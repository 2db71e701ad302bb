/*
 * Records clipboard changes in the clip store. The listener window hears of a change on the main
 * thread, notes the store's current recording and wakes the reader, which lets the clipboard
 * settle before it reads. The noted recording goes along with the clip, which ties it to the
 * period in which the change was heard.
 */
#include "app/clips/capture.hpp"

#include <chrono>

#include "app/clips/transfer.hpp"
#include "app/platform/app_names.hpp"
#include "app/platform/errors.hpp"
#include "app/platform/process_table.hpp"

namespace quillet::clips {
namespace {

using namespace std::chrono_literals;

/// Some programs open the clipboard several times for one copy.
constexpr auto kSettleDelay = 60ms;

std::string program_in_front() {
    DWORD process = 0;
    GetWindowThreadProcessId(GetForegroundWindow(), &process);
    const std::optional<std::string> name = process_exe_name(process);
    return name ? app_display_name(*name) : std::string();
}

}  // namespace

void ClipCapture::set_clip_watch(bool on) {
    if (on) {
        if (!listener_) listen();
        return;
    }
    // Goes before the window, as unregistering needs a handle that is still valid.
    listener_.reset();
    // A change that is still queued goes with its window.
    window_ = Window();
    store_.end_recording();
}

void ClipCapture::listen() {
    // Started before the window exists, because `hear` uses the reader without a check. It is kept
    // when the watch is switched off.
    if (!reader_) reader_.emplace(log_, "clipboard", [this](Wakeup& wakeup) { read_changes(wakeup); });
    Result<Window> window = Window::create_message_only("Quillet clipboard",
                                                        [this](const WindowMessage& message) { return hear(message); });
    if (!window) return log_.write_log("clipboard: no listener window");
    if (!AddClipboardFormatListener(window->handle())) {
        return log_.write_log("clipboard: {}", hresult_error(HRESULT_FROM_WIN32(GetLastError())).text);
    }
    window_ = *std::move(window);
    listener_.reset(window_.handle());
}

std::optional<LRESULT> ClipCapture::hear(const WindowMessage& message) {
    if (message.id != WM_CLIPBOARDUPDATE) return std::nullopt;
    // Set before the wake, so that the reader finds the recording of this change.
    changed_during_ = store_.recording();
    reader_->wake();
    return 0;
}

void ClipCapture::read_changes(Wakeup& wakeup) {
    // The last wait takes the wakes that came while settling: one reading serves them all.
    while (wakeup.wait() && wakeup.pause(kSettleDelay) && wakeup.wait_for(0ms))
        log_exceptions(log_, "clipboard", [this] { capture(); });
}

void ClipCapture::capture() {
    // Copied once, so that the check and `add` use the same recording even if another change is
    // heard during the reading.
    const ClipStore::Recording recording = changed_during_;
    if (recording != store_.recording()) return;
    std::optional<ClipEntry> clip = read_clip();
    if (!clip) return;
    clip->app = program_in_front();
    store_.add(*std::move(clip), recording);
}

}  // namespace quillet::clips
