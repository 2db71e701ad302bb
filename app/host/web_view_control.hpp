#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "app/host/crash_budget.hpp"
#include "app/host/web_view.hpp"
#include "app/platform/abi/webview2.hpp"
#include "app/platform/com.hpp"

namespace quillet::host {

/// The inside of `WebView`. WebView2 and the main thread's queue may keep a callback for longer than the web view
/// lives, so every callback holds this object weakly.
class WebView::Control : public std::enable_shared_from_this<Control> {
public:
    Control(MainThread& main_thread, IslandWindow& window, PageBridge& bridge, Log& log, Path data_folder);
    ~Control();

    void start();

    bool set_zoom(double factor);
    void set_memory_target(MemoryTarget target);
    void on_files_dropped(DropHandler handler) { on_drop_ = std::move(handler); }
    void on_page_lost(std::function<void()> handler) { on_page_lost_ = std::move(handler); }

private:
    struct OpenRequest {
        ComPtr<ICoreWebView2WebResourceRequestedEventArgs> event;
        /// Empty while the request's handler is still running.
        ComPtr<ICoreWebView2Deferral> deferral;
    };

    // Coming up, in this order.
    [[nodiscard]] Result<void> create_controller(HRESULT status, ICoreWebView2Environment* environment);
    [[nodiscard]] Result<void> adopt_controller(HRESULT status, ICoreWebView2Controller* controller);
    [[nodiscard]] Result<void> configure();
    [[nodiscard]] Result<void> subscribe();
    [[nodiscard]] Result<void> open_page();

    [[nodiscard]] Result<void> on_navigation_starting(ICoreWebView2NavigationStartingEventArgs& event);
    [[nodiscard]] Result<void> on_content_loading(ICoreWebView2ContentLoadingEventArgs& event);
    [[nodiscard]] Result<void> on_navigation_completed(ICoreWebView2NavigationCompletedEventArgs& event);
    [[nodiscard]] Result<void> on_new_window(ICoreWebView2NewWindowRequestedEventArgs& event);
    [[nodiscard]] Result<void> on_message(ICoreWebView2WebMessageReceivedEventArgs& event);
    [[nodiscard]] Result<void> on_request(ICoreWebView2WebResourceRequestedEventArgs& event);
    [[nodiscard]] Result<void> on_process_failed(ICoreWebView2ProcessFailedEventArgs& event);
    void on_window_change(IslandWindow::Change change);

    void answer(std::uint64_t request_number, const PageResponse& response);
    void recover(bool browser_is_gone);
    void close();

    /// Runs `work` once WebView2's handler has returned.
    void later(Job work);
    /// Logs a failure and ends the program.
    void require(const Result<void>& outcome);
    /// Logs a failure.
    void report(const Result<void>& outcome);

    template <class Interface, class Created>
    ComPtr<Interface> completion(Result<void> (Control::*step)(HRESULT, Created*));
    template <class Interface, class Event>
    [[nodiscard]] Result<void> listen(HRESULT (STDMETHODCALLTYPE ICoreWebView2::*add)(Interface*,
                                                                                      EventRegistrationToken*),
                                      Result<void> (Control::*method)(Event&));

    MainThread& main_thread_;
    IslandWindow& window_;
    PageBridge& bridge_;
    Log& log_;
    const Path data_folder_;

    double zoom_ = 1.0;
    MemoryTarget memory_target_ = MemoryTarget::normal;
    DropHandler on_drop_;
    std::function<void()> on_page_lost_;
    CrashBudget crashes_;

    ComPtr<ICoreWebView2Environment> environment_;
    ComPtr<ICoreWebView2Controller> controller_;
    ComPtr<ICoreWebView2> view_;

    /// Kept here while a command works, so that no COM reference travels to another thread.
    std::map<std::uint64_t, OpenRequest> open_requests_;
    std::uint64_t last_request_number_ = 0;
};

}  // namespace quillet::host
