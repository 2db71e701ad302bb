/*
 * Passes each call on to a shared `Control`, which does the work.
 */
#include "app/host/web_view.hpp"

#include "app/host/web_view_control.hpp"

namespace quillet::host {

WebView::WebView(MainThread& main_thread, IslandWindow& window, PageBridge& bridge, Log& log, Path data_folder)
    : control_(std::make_shared<Control>(main_thread, window, bridge, log, std::move(data_folder))) {
    // Not done in the constructor of `Control`: its callbacks take weak references to it, and
    // these work only once `make_shared` has returned.
    control_->start();
}

WebView::~WebView() = default;

bool WebView::set_zoom(double factor) {
    return control_->set_zoom(factor);
}

void WebView::set_memory_target(MemoryTarget target) {
    control_->set_memory_target(target);
}

void WebView::on_files_dropped(DropHandler handler) {
    control_->on_files_dropped(std::move(handler));
}

void WebView::on_page_lost(std::function<void()> handler) {
    control_->on_page_lost(std::move(handler));
}

}  // namespace quillet::host
