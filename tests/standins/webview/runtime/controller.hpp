// The web view's place in its window: size, zoom and the pointer.
#pragma once

#include "tests/standins/webview/runtime/pointer.hpp"
#include "tests/standins/webview/runtime/web_view.hpp"

namespace quillet::standin {

/// Takes the relay's frames from its creation until it is closed.
class Controller final : public Object<ICoreWebView2Controller2, ICoreWebView2Controller> {
public:
    explicit Controller(HWND window);
    ~Controller() override;

    HRESULT put_IsVisible(BOOL) override { return check_call(); }
    HRESULT MoveFocus(COREWEBVIEW2_MOVE_FOCUS_REASON) override { return check_call(); }
    HRESULT NotifyParentWindowPositionChanged() override { return check_call(); }
    HRESULT put_Bounds(RECT bounds) override;
    HRESULT put_ZoomFactor(double zoom) override;
    HRESULT put_DefaultBackgroundColor(COREWEBVIEW2_COLOR color) override;
    HRESULT get_CoreWebView2(ICoreWebView2** web_view) override;
    HRESULT Close() override;

private:
    [[nodiscard]] HRESULT check_call() const;
    [[nodiscard]] double pixel_ratio() const;
    void receive(const Frame& frame);
    void send_view() const;

    HWND window_;
    ComPtr<WebView> web_view_ = make<WebView>();
    RECT bounds_{};
    double zoom_ = 1;
    Pointer pointer_;
};

}  // namespace quillet::standin
