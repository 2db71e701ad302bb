/*
 * Links a host window to the page behind the relay. Calls from the program change the bounds or
 * the zoom, and each accepted change sends the whole view again. Frames from the relay come in
 * through the session's listener: pointer frames move the system's pointer and are answered here,
 * while others go to the web view. Close cuts both directions, and the methods guarded by
 * check_call fail from then on.
 */
#include "tests/standins/webview/runtime/controller.hpp"

#include <cmath>

namespace quillet::standin {

Controller::Controller(HWND window) : window_(window) {
    // The listener holds a bare pointer to this object, so it has to be removed before the object
    // dies; the destructor does so through Close.
    session().listen([this](const Frame& frame) { receive(frame); });
    send_view();
}

Controller::~Controller() {
    Close();
}

HRESULT Controller::put_Bounds(RECT bounds) {
    if (const HRESULT result = check_call(); FAILED(result)) return result;
    bounds_ = bounds;
    send_view();
    return S_OK;
}

HRESULT Controller::put_ZoomFactor(double zoom) {
    if (const HRESULT result = check_call(); FAILED(result)) return result;
    // Written as a negation so that NaN is refused along with zero and negative values. send_view
    // divides by a ratio that contains the zoom.
    if (!(zoom > 0)) return refuse("The zoom factor must be positive");
    zoom_ = zoom;
    send_view();
    return S_OK;
}

HRESULT Controller::put_DefaultBackgroundColor(COREWEBVIEW2_COLOR color) {
    if (color.A != 0 && color.A != UCHAR_MAX) return refuse("The background must be opaque or fully transparent");
    return check_call();
}

HRESULT Controller::get_CoreWebView2(ICoreWebView2** web_view) {
    if (const HRESULT result = check_call(); FAILED(result)) return result;
    return hand_out(web_view_, web_view);
}

HRESULT Controller::Close() {
    REQUIRE_OWNER_THREAD();
    if (!web_view_) return S_OK;
    // Frames that arrive after this are answered by the session as closed.
    session().listen({});
    // The member is already null while close() runs, so a nested Close returns at once, and the
    // temporary keeps the web view alive for the call.
    std::exchange(web_view_, nullptr)->close();
    return S_OK;
}

HRESULT Controller::check_call() const {
    if (!session().check_thread("A method of the controller")) return RPC_E_WRONG_THREAD;
    return web_view_ ? S_OK : HRESULT_FROM_WIN32(ERROR_INVALID_STATE);
}

// Physical pixels per CSS pixel: a zoom of 1.5 on a window at 144 DPI gives 1.5 * 144 / 96 = 2.25.
double Controller::pixel_ratio() const {
    return zoom_ * GetDpiForWindow(window_) / USER_DEFAULT_SCREEN_DPI;
}

void Controller::receive(const Frame& frame) {
    const Head& head = frame.head;
    if (head.at("kind") == "pointer") {
        // From CSS pixels in the page to client pixels of the window: with a left bound of 10 and
        // a ratio of 1.5, an x of 100 becomes 160.
        const POINT at{bounds_.left + std::lround(head.at("x").get<double>() * pixel_ratio()),
                       bounds_.top + std::lround(head.at("y").get<double>() * pixel_ratio())};
        pointer_.follow(window_, at, head.at("buttons").get<int>());
    } else if (head.at("kind") == "pointer-left") {
        pointer_.leave(window_);
    } else {
        // Held, since a handler may close and release this controller.
        return ComPtr<WebView>(web_view_)->raise(frame);
    }
    session().answer(head.at("id").get<int>());
}

void Controller::send_view() const {
    const double ratio = pixel_ratio();
    // The reverse conversion: bounds 300 pixels wide at a ratio of 1.5 are a page 200 CSS pixels
    // wide.
    session().send({{"kind", "view"},
                    {"view",
                     {{"width", std::lround((bounds_.right - bounds_.left) / ratio)},
                      {"height", std::lround((bounds_.bottom - bounds_.top) / ratio)},
                      {"zoom", zoom_},
                      {"devicePixelRatio", ratio}}}});
}

}  // namespace quillet::standin
