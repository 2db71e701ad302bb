#pragma once

#include <windows.h>

#include <atomic>
#include <optional>

#include "app/clips/clip_store.hpp"
#include "app/core/worker.hpp"
#include "app/platform/window.hpp"
#include "base/handle.hpp"

namespace quillet::clips {

/// Brings what the user copies into the store. It listens on the main thread, so a switch has taken effect when it
/// returns, and reads on a thread of its own, which is the one that other programs can keep waiting.
class ClipCapture {
public:
    ClipCapture(ClipStore& store, Log& log) : store_(store), log_(log) {}

    /// Switching off also drops the clips that are not pinned. Main thread only.
    void set_clip_watch(bool on);

private:
    void listen();
    [[nodiscard]] std::optional<LRESULT> hear(const WindowMessage& message);
    void read_changes(Wakeup& wakeup);
    void capture();

    ClipStore& store_;
    Log& log_;
    Window window_;
    Unique<HWND, RemoveClipboardFormatListener> listener_;
    /// The recording in which the latest change was heard.
    std::atomic<ClipStore::Recording> changed_during_ = 0;
    /// Started when the history is first switched on.
    std::optional<Worker> reader_;
};

}  // namespace quillet::clips
