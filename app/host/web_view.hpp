#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/core/log.hpp"
#include "app/core/main_thread.hpp"
#include "app/host/island_window.hpp"
#include "app/host/page_bridge.hpp"
#include "base/path.hpp"

namespace quillet::host {

/// The WebView2 control that fills the island window and shows the page, and nothing else: navigation elsewhere and new
/// windows are refused, and messages from another origin are ignored.
///
/// It comes up asynchronously, once the message loop runs, and again after the browser has crashed; what was set
/// before is applied then. When it cannot come up, or keeps crashing, that is logged and fatal.
///
/// Main thread only, which must be in a single-threaded COM apartment. What it is given outlives it.
class WebView {
public:
    enum class MemoryTarget { normal, low };
    using DropHandler = std::function<void(std::vector<Path>)>;

    /// `data_folder` keeps the browser's profile, the page's local storage included.
    WebView(MainThread& main_thread, IslandWindow& window, PageBridge& bridge, Log& log, Path data_folder);
    ~WebView();

    /// False when the browser refuses; the zoom is then as it was.
    [[nodiscard]] bool set_zoom(double factor);

    /// An old runtime ignores it.
    void set_memory_target(MemoryTarget target);

    /// Called on the main thread with the files that were dropped on the page, in their order. The list is empty when
    /// none of the dropped objects was a file.
    void on_files_dropped(DropHandler handler);

    /// Called on the main thread when the page has crashed, before a new one is loaded.
    void on_page_lost(std::function<void()> handler);

private:
    class Control;
    std::shared_ptr<Control> control_;
};

}  // namespace quillet::host
