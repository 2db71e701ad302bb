// The DLL's entry points, and the environment that they create.

#include <string_view>

#include "tests/standins/webview/runtime/controller.hpp"
#include "tests/standins/webview/runtime/resources.hpp"

namespace quillet::standin {
namespace {

// The first object that a program receives. It keeps no state: controllers and responses are made
// on request, and what they share lies in the session.
class Environment final : public Object<ICoreWebView2Environment> {
public:
    HRESULT CreateCoreWebView2Controller(HWND window,
                                         ICoreWebView2CreateCoreWebView2ControllerCompletedHandler* handler) override {
        REQUIRE_OWNER_THREAD();
        if (!IsWindow(window)) return refuse("The controller's parent is not a window");
        // The handler runs from the message loop and not inside this call, so the program must
        // pump messages to get its controller. The ComPtr keeps the handler alive until then.
        session().post([window, handler = ComPtr<std::remove_pointer_t<decltype(handler)>>(handler)] {
            // The window may have been destroyed between the call and this moment, so it is tested
            // again.
            if (!IsWindow(window)) return handler->Invoke(E_ABORT, nullptr);
            // The temporary holds the controller only during Invoke. A handler that wants to keep
            // it must take a reference, or the controller closes and dies when the handler
            // returns.
            return handler->Invoke(S_OK, make<Controller>(window).Get());
        });
        return S_OK;
    }

    // The reason phrase is ignored. The content is not read here but when the response is sent, so
    // the stream must stay readable until then.
    HRESULT CreateWebResourceResponse(IStream* content, INT32 status, LPCWSTR, LPCWSTR headers,
                                      ICoreWebView2WebResourceResponse** response) override {
        REQUIRE_OWNER_THREAD();
        return hand_out(make<Response>(content, status, headers), response);
    }
};

bool in_single_threaded_apartment() {
    APTTYPE type{};
    APTTYPEQUALIFIER qualifier{};
    // A thread where COM was not initialised makes the query fail and counts as not
    // single-threaded.
    return SUCCEEDED(CoGetApartmentType(&type, &qualifier)) && (type == APTTYPE_STA || type == APTTYPE_MAINSTA);
}

/// Reads the options as the runtime does, which insists on a version.
bool names_a_version(IUnknown* unknown) {
    ComPtr<ICoreWebView2EnvironmentOptions> options;
    if (FAILED(unknown->QueryInterface(IID_PPV_ARGS(options.GetAddressOf())))) return false;
    LPWSTR arguments = nullptr;
    LPWSTR version = nullptr;
    // A missing version and an empty one both count as none. The pointers start as null, so
    // freeing them is harmless when a getter failed or was not reached.
    const bool named = SUCCEEDED(options->get_AdditionalBrowserArguments(&arguments)) &&
                       SUCCEEDED(options->get_TargetCompatibleBrowserVersion(&version)) && version && *version;
    CoTaskMemFree(arguments);
    CoTaskMemFree(version);
    return named;
}

/// A slot that the interfaces declare unused traps. This tells the relay before the process ends.
LONG CALLBACK report_trap(EXCEPTION_POINTERS* exception) {
    // A trap can come before a session is open, and then there is nobody to tell.
    if (exception->ExceptionRecord->ExceptionCode == EXCEPTION_ILLEGAL_INSTRUCTION && Session::current()) {
        session().fault("The program trapped, perhaps in a method that the stand-in does not implement");
    }
    // The exception is only observed; the search for a handler goes on as usual.
    return EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

extern "C" __declspec(dllexport) HRESULT
    CreateWebViewEnvironmentWithOptionsInternal(bool, INT32, LPCWSTR data_folder, IUnknown* options,
                                                ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* handler) {
    // Plain error codes serve until the session is open, because refuse reports through the
    // session.
    if (!data_folder || !handler) return E_POINTER;
    if (!Session::open(data_folder)) return HRESULT_FROM_WIN32(ERROR_CONNECTION_REFUSED);
    REQUIRE_OWNER_THREAD();
    if (!in_single_threaded_apartment()) return refuse("Not in a single-threaded apartment", CO_E_NOTINITIALIZED);
    if (options && !names_a_version(options)) return refuse("The options name no browser version");
    // Posted, so the caller has its S_OK before the handler runs. The environment lives on only if
    // the handler takes a reference.
    session().post([handler = ComPtr<std::remove_pointer_t<decltype(handler)>>(handler)] {
        handler->Invoke(S_OK, make<Environment>().Get());
    });
    return S_OK;
}

// Copied beside an executable as WebView2Loader.dll, the same file plays the loader that a program may ship. It finds
// the runtime without the registry: it is the runtime.
extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE
    GetAvailableCoreWebView2BrowserVersionString(LPCWSTR, LPWSTR* version) {
    constexpr std::wstring_view kVersion = L"120.0.0.0";
    if (!version) return E_POINTER;
    *version = static_cast<LPWSTR>(CoTaskMemAlloc((kVersion.size() + 1) * sizeof(wchar_t)));
    if (!*version) return E_OUTOFMEMORY;
    // copy writes no terminator, so it is added by hand: the 9 characters of this version need
    // room for 10.
    kVersion.copy(*version, kVersion.size());
    (*version)[kVersion.size()] = L'\0';
    return S_OK;
}

extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE
    CreateCoreWebView2EnvironmentWithOptions(LPCWSTR, LPCWSTR data_folder, ICoreWebView2EnvironmentOptions* options,
                                             ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* handler) {
    // The first two arguments are ignored by the callee. A null data folder is refused there with
    // E_POINTER.
    return CreateWebViewEnvironmentWithOptionsInternal(true, 0, data_folder, options, handler);
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void* process_is_ending) {
    // Zero puts the handler last among the vectored ones, which still run before handlers on the
    // stack.
    if (reason == DLL_PROCESS_ATTACH) AddVectoredExceptionHandler(0, report_trap);
    if (reason == DLL_PROCESS_DETACH && Session::current()) {
        // The pointer is null when the DLL is unloaded by FreeLibrary and not null when the whole
        // process ends; only the first is a fault. Leaks are looked for in both cases.
        if (!process_is_ending) session().fault("The runtime was unloaded while in use");
        session().report_leaks();
    }
    return TRUE;
}

}  // namespace quillet::standin
