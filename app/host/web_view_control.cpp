/*
 * Brings up the browser in the island window and starts it again after a crash. Coming up is a
 * chain of asynchronous steps: `start` asks for the environment, `create_controller` for the
 * controller, and `adopt_controller` configures the view, subscribes to its events and opens the
 * page. A failure in the chain reaches `require`, which ends the program. `close` takes everything
 * down so that `recover` can run the chain again, while the zoom and the memory target stay in
 * members and are applied anew.
 */
#include "app/host/web_view_control.hpp"

#include "app/host/web_view_handler.hpp"
#include "app/host/web_view_runtime.hpp"
#include "app/host/web_view_values.hpp"
#include "base/fatal.hpp"

namespace quillet::host {
namespace {

constexpr COREWEBVIEW2_COLOR kTransparent{};

std::wstring page_url(std::string_view path) {
    return widen(kPageOrigin) + widen(path);
}

/// Takes away what makes a browser of it: status bar, developer tools, shortcuts, zooming and swiping.
Result<void> strip_browser_features(ICoreWebView2& view) {
    ComPtr<ICoreWebView2Settings> settings;
    RETURN_IF_ERROR(check_hresult(view.get_Settings(settings.put()), "get_Settings"));
    using Settings = ICoreWebView2Settings;
    // These five belong to the first settings interface, so a failure here is an error. The three
    // below need newer interfaces, which an older runtime lacks, and are skipped without one.
    for (const auto put :
         {&Settings::put_IsStatusBarEnabled, &Settings::put_AreDevToolsEnabled, &Settings::put_AreHostObjectsAllowed,
          &Settings::put_IsZoomControlEnabled, &Settings::put_IsBuiltInErrorPageEnabled}) {
        RETURN_IF_ERROR(check_hresult((*settings.*put)(FALSE), "changing a setting"));
    }
    if (const auto newer = settings.as<ICoreWebView2Settings3>()) newer->put_AreBrowserAcceleratorKeysEnabled(FALSE);
    if (const auto newer = settings.as<ICoreWebView2Settings5>()) newer->put_IsPinchZoomEnabled(FALSE);
    if (const auto newer = settings.as<ICoreWebView2Settings6>()) newer->put_IsSwipeNavigationEnabled(FALSE);
    return {};
}

}  // namespace

WebView::Control::Control(MainThread& main_thread, IslandWindow& window, PageBridge& bridge, Log& log, Path data_folder)
    : main_thread_(main_thread), window_(window), bridge_(bridge), log_(log), data_folder_(std::move(data_folder)) {
    // The listener holds a bare `this`, so the destructor must take it back before anything else
    // goes.
    window_.set_listener([this](IslandWindow::Change change) { on_window_change(change); });
}

WebView::Control::~Control() {
    window_.set_listener(nullptr);
    close();
}

// Wraps a step of the start as a COM completion handler. If the web view is gone by then, nothing
// happens. Success without an object is turned into `E_POINTER`, so a step may use `created` once
// it has checked the status. A failure that the step returns is fatal.
template <class Interface, class Created>
ComPtr<Interface> WebView::Control::completion(Result<void> (Control::*step)(HRESULT, Created*)) {
    return make_com<Handler<Interface>>([weak = weak_from_this(), step](HRESULT status, Created* created) {
        if (const auto self = weak.lock())
            self->require((*self.*step)(SUCCEEDED(status) && !created ? E_POINTER : status, created));
    });
}

// Wraps a method as an event handler and adds it to the view; `Interface` is deduced from `add`
// and `Event` from `method`. Unlike in `completion`, a failure is only logged, because one bad
// event need not end the program. Exceptions stop here, since they must not cross the COM boundary
// into WebView2.
template <class Interface, class Event>
Result<void> WebView::Control::listen(HRESULT (STDMETHODCALLTYPE ICoreWebView2::*add)(Interface*,
                                                                                      EventRegistrationToken*),
                                      Result<void> (Control::*method)(Event&)) {
    const auto handler = make_com<Handler<Interface>>([weak = weak_from_this(), method](ICoreWebView2*, Event* event) {
        const auto self = weak.lock();
        if (!self || !event) return;
        try {
            self->report((*self.*method)(*event));
        } catch (const std::exception& error) {
            self->report(fail(error.what()));
        }
    });
    // Closing the controller removes every handler, so the token is not kept.
    EventRegistrationToken token{};
    return check_hresult((*view_.*add)(handler.get(), &token), "adding a handler");
}

void WebView::Control::start() {
    const auto next =
        completion<ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler>(&Control::create_controller);
    // A refusal on the spot is as fatal as one that arrives later through the handler.
    require(create_webview_environment(data_folder_, next.get()));
}

Result<void> WebView::Control::create_controller(HRESULT status, ICoreWebView2Environment* environment) {
    RETURN_IF_ERROR(check_hresult(status, "creating the environment"));
    // Without the loader in between, the pointer is not promised to be of this very interface.
    environment_ = ComPtr(environment).as<ICoreWebView2Environment>();
    if (!environment_) return check_hresult(E_NOINTERFACE, "creating the environment");
    const auto next = completion<ICoreWebView2CreateCoreWebView2ControllerCompletedHandler>(&Control::adopt_controller);
    return check_hresult(environment_->CreateCoreWebView2Controller(window_.handle(), next.get()),
                         "creating the controller");
}

Result<void> WebView::Control::adopt_controller(HRESULT status, ICoreWebView2Controller* controller) {
    RETURN_IF_ERROR(check_hresult(status, "creating the controller"));
    controller_ = ComPtr(controller);
    RETURN_IF_ERROR(check_hresult(controller_->get_CoreWebView2(view_.put()), "get_CoreWebView2"));
    RETURN_IF_ERROR(configure());
    // Handlers come before the page: `index.html` itself is served through `on_request`, so
    // opening it first could miss them.
    RETURN_IF_ERROR(subscribe());
    return open_page();
}

Result<void> WebView::Control::configure() {
    if (const auto newer = controller_.as<ICoreWebView2Controller2>()) {
        // Only logged, because the page works without a transparent background.
        report(check_hresult(newer->put_DefaultBackgroundColor(kTransparent), "put_DefaultBackgroundColor"));
    }
    RETURN_IF_ERROR(strip_browser_features(*view_));
    // A new controller knows nothing of the window's size, so a resize is acted out to give it the
    // present bounds.
    on_window_change(IslandWindow::Change::resized);
    // Applies what was set before this controller existed, be it at the first start or before a
    // crash.
    set_zoom(zoom_);
    set_memory_target(memory_target_);
    // It stays visible while the window is hidden: a hidden page's timers are slowed, and agents wait on them.
    return check_hresult(controller_->put_IsVisible(TRUE), "put_IsVisible");
}

Result<void> WebView::Control::subscribe() {
    RETURN_IF_ERROR(listen(&ICoreWebView2::add_NavigationStarting, &Control::on_navigation_starting));
    RETURN_IF_ERROR(listen(&ICoreWebView2::add_ContentLoading, &Control::on_content_loading));
    RETURN_IF_ERROR(listen(&ICoreWebView2::add_NavigationCompleted, &Control::on_navigation_completed));
    RETURN_IF_ERROR(listen(&ICoreWebView2::add_NewWindowRequested, &Control::on_new_window));
    RETURN_IF_ERROR(listen(&ICoreWebView2::add_WebMessageReceived, &Control::on_message));
    RETURN_IF_ERROR(listen(&ICoreWebView2::add_WebResourceRequested, &Control::on_request));
    RETURN_IF_ERROR(listen(&ICoreWebView2::add_ProcessFailed, &Control::on_process_failed));
    // `WebResourceRequested` is raised only for addresses that match a filter. This one covers
    // each path of the page's origin, for all kinds of resource.
    return check_hresult(
        view_->AddWebResourceRequestedFilter(page_url("/*").c_str(), COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL),
        "AddWebResourceRequestedFilter");
}

Result<void> WebView::Control::open_page() {
    // Success means only that the navigation has begun. A page that then fails to load is reported
    // by `on_navigation_completed`.
    return check_hresult(view_->Navigate(page_url("/index.html").c_str()), "Navigate");
}

// Without a controller the factor is just remembered, and the answer is true. With one, it is
// remembered only if accepted, so a restarted browser gets the last factor that worked.
bool WebView::Control::set_zoom(double factor) {
    if (controller_ && FAILED(controller_->put_ZoomFactor(factor))) return false;
    zoom_ = factor;
    return true;
}

void WebView::Control::set_memory_target(MemoryTarget target) {
    // Stored first, so that `configure` can hand it to the next view, whatever becomes of this
    // one.
    memory_target_ = target;
    if (const auto newer = view_.as<ICoreWebView2_19>()) {
        newer->put_MemoryUsageTargetLevel(target == MemoryTarget::low ? COREWEBVIEW2_MEMORY_USAGE_TARGET_LEVEL_LOW
                                                                      : COREWEBVIEW2_MEMORY_USAGE_TARGET_LEVEL_NORMAL);
    }
}

void WebView::Control::on_window_change(IslandWindow::Change change) {
    // Nothing is lost by ignoring a resize here, since `configure` reads the bounds afresh.
    if (!controller_) return;
    switch (change) {
        case IslandWindow::Change::moved: controller_->NotifyParentWindowPositionChanged(); break;
        case IslandWindow::Change::focused: controller_->MoveFocus(COREWEBVIEW2_MOVE_FOCUS_REASON_PROGRAMMATIC); break;
        case IslandWindow::Change::resized:
            // The client rectangle starts at 0,0, as the controller expects of bounds within its
            // parent: an area of 800 by 600 gives {0, 0, 800, 600}.
            if (RECT bounds; GetClientRect(window_.handle(), &bounds)) controller_->put_Bounds(bounds);
            break;
    }
}

// Runs as a job of its own after `on_process_failed` has returned, as it may close the very
// objects that raised the event. Each run spends from the crash budget.
void WebView::Control::recover(bool browser_is_gone) {
    if (!crashes_.spend(std::chrono::steady_clock::now())) require(fail("the browser keeps crashing"));
    // Without a view, a new browser is on its way already and will open the page.
    if (!view_) return;
    if (on_page_lost_) on_page_lost_();
    // If only the page's process died, navigating again is enough. If the browser is gone or
    // refuses to navigate, everything is built anew.
    if (!browser_is_gone && open_page()) return;
    close();
    start();
}

void WebView::Control::close() {
    bridge_.page_closed();
    // A command may still answer one of these later. `answer` then finds no such number and does
    // nothing, and numbers are not reused, because the counter is not reset.
    open_requests_.clear();
    view_.reset();
    // Closing moves the focus and so comes back through the window's listener, which must find no controller.
    if (const auto controller = std::exchange(controller_, nullptr)) controller->Close();
    environment_.reset();
}

void WebView::Control::later(Job work) {
    main_thread_.post([weak = weak_from_this(), work = std::move(work)]() mutable {
        // `self` keeps the object alive while `work` runs, so `work` may capture a bare `this`. If
        // the web view is gone, the job is dropped.
        if (const auto self = weak.lock()) work();
    });
}

void WebView::Control::require(const Result<void>& outcome) {
    if (outcome) return;
    // Logged first, because `fatal` ends the program.
    report(outcome);
    fatal("error while running Quillet: web view: " + outcome.error().text);
}

void WebView::Control::report(const Result<void>& outcome) {
    if (!outcome) log_.write_log("web view: {}", outcome.error().text);
}

}  // namespace quillet::host
