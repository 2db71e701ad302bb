#include "app/host/web_view_runtime.hpp"

#include <algorithm>

#include "app/platform/abi/webview2.hpp"
#include "app/platform/com.hpp"
#include "app/platform/environment.hpp"
#include "app/platform/errors.hpp"
#include "app/platform/files.hpp"
#include "app/platform/registry.hpp"
#include "base/text.hpp"
#include "base/wide.hpp"

namespace quillet::host {
namespace {

constexpr const wchar_t* kRuntimeKey =
    LR"(Software\Microsoft\EdgeUpdate\ClientState\{F3017226-FE2A-4295-8BDF-00C3A9A7E4C5})";
constexpr std::string_view kRuntimeLibrary = R"(EBWebView\x64\EmbeddedBrowserWebView.dll)";
constexpr INT32 kInstalledRuntime = 0;

constexpr std::string_view kLeastVersion = "86.0.616.0";
constexpr const wchar_t* kBrowserArguments =
    L"--disable-gpu --disable-features=msWebOOUI,msPdfOOUI,WebRtcHideLocalIpsWithMdns "
    L"--autoplay-policy=no-user-gesture-required";

class EnvironmentOptions final : public ComObject<ICoreWebView2EnvironmentOptions> {
public:
    STDMETHODIMP get_AdditionalBrowserArguments(LPWSTR* value) override { return give(arguments_, value); }
    STDMETHODIMP put_AdditionalBrowserArguments(LPCWSTR value) override { return take(arguments_, value); }
    STDMETHODIMP get_Language(LPWSTR* value) override { return give(language_, value); }
    STDMETHODIMP put_Language(LPCWSTR value) override { return take(language_, value); }
    STDMETHODIMP get_TargetCompatibleBrowserVersion(LPWSTR* value) override { return give(version_, value); }
    STDMETHODIMP put_TargetCompatibleBrowserVersion(LPCWSTR value) override { return take(version_, value); }

    STDMETHODIMP get_AllowSingleSignOnUsingOSPrimaryAccount(BOOL* allow) override {
        if (!allow) return E_POINTER;
        *allow = single_sign_on_;
        return S_OK;
    }
    STDMETHODIMP put_AllowSingleSignOnUsingOSPrimaryAccount(BOOL allow) override {
        single_sign_on_ = allow;
        return S_OK;
    }

private:
    static HRESULT give(const std::wstring& text, LPWSTR* value) noexcept {
        if (!value) return E_POINTER;
        const std::size_t units = text.size() + 1;
        *value = static_cast<LPWSTR>(CoTaskMemAlloc(units * sizeof(wchar_t)));
        if (!*value) return E_OUTOFMEMORY;
        std::copy_n(text.c_str(), units, *value);
        return S_OK;
    }
    static HRESULT take(std::wstring& text, LPCWSTR value) noexcept {
        text = value ? value : L"";
        return S_OK;
    }

    std::wstring arguments_ = kBrowserArguments;
    std::wstring language_;
    std::wstring version_ = widen(kLeastVersion);
    BOOL single_sign_on_ = FALSE;
};

std::vector<unsigned> version_numbers(std::string_view version) {
    std::vector<unsigned> numbers;
    for (const std::string_view part : split(version, '.')) {
        numbers.push_back(parse_integer<unsigned>(part).value_or(0));
    }
    return numbers;
}

std::optional<Path> shipped_loader() {
    const auto program = executable_path();
    const std::optional<Path> folder = program ? program->parent() : std::nullopt;
    if (!folder) return std::nullopt;
    const Path loader = *folder / "WebView2Loader.dll";
    return exists(loader) ? std::optional(loader) : std::nullopt;
}

/// The folder is named after the runtime's version.
std::optional<Path> installed_runtime_folder() {
    for (const HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
        Unique<HKEY, RegCloseKey> key;
        if (RegOpenKeyExW(root, kRuntimeKey, 0, KEY_READ | KEY_WOW64_32KEY, key.put()) != ERROR_SUCCESS) continue;
        const Path folder(read_registry_text({key.get(), "", "EBWebView"}).value_or(""));
        const bool recent = version_numbers(folder.name()) >= version_numbers(kLeastVersion);
        if (recent && folder.is_absolute() && exists(folder / kRuntimeLibrary)) return folder;
    }
    return std::nullopt;
}

/// The library is never unloaded: its threads and windows outlast the last reference that we hold.
template <class Function>
Result<Function> load_export(const Path& library, const char* name) {
    const HMODULE module = LoadLibraryExW(widen(library.text()).c_str(), nullptr,
                                          LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    const FARPROC address = module ? GetProcAddress(module, name) : nullptr;
    if (address) return reinterpret_cast<Function>(reinterpret_cast<void*>(address));
    const Error error = last_error();
    return fail(library.text() + ": " + error.text);
}

std::optional<std::string> version_from_loader(const Path& loader) {
    const auto get_version = load_export<GetAvailableCoreWebView2BrowserVersionStringFn>(
        loader, "GetAvailableCoreWebView2BrowserVersionString");
    CoString version;
    if (!get_version || FAILED((*get_version)(nullptr, version.put())) || !version) return std::nullopt;
    return narrow_lossy(version.get());
}

}  // namespace

std::optional<std::string> webview_runtime_version() {
    if (const std::optional<Path> loader = shipped_loader()) return version_from_loader(*loader);
    if (const std::optional<Path> folder = installed_runtime_folder()) return std::string(folder->name());
    return std::nullopt;
}

Result<void> create_webview_environment(const Path& data_folder,
                                        ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* handler) {
    const std::wstring data = widen(data_folder.text());
    const auto options = make_com<EnvironmentOptions>();

    if (const std::optional<Path> loader = shipped_loader()) {
        ASSIGN_OR_RETURN(const auto create, load_export<CreateCoreWebView2EnvironmentWithOptionsFn>(
                                                *loader, "CreateCoreWebView2EnvironmentWithOptions"));
        return check_hresult(create(nullptr, data.c_str(), options.get(), handler), "creating the environment");
    }

    const std::optional<Path> folder = installed_runtime_folder();
    if (!folder) return fail("the WebView2 Runtime is missing", ErrorKind::not_found);
    ASSIGN_OR_RETURN(const auto create, load_export<CreateWebViewEnvironmentWithOptionsInternalFn>(
                                            *folder / kRuntimeLibrary, "CreateWebViewEnvironmentWithOptionsInternal"));
    return check_hresult(create(true, kInstalledRuntime, data.c_str(), options.get(), handler),
                         "creating the environment");
}

}  // namespace quillet::host
