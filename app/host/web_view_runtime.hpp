// Finds WebView2: through a WebView2Loader.dll beside the executable when there is one, otherwise in the registry.
#pragma once

#include <optional>
#include <string>

#include "base/path.hpp"
#include "base/result.hpp"

struct ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler;

namespace quillet::host {

/// Absent when no usable runtime is installed. Starts no browser; any thread may call.
[[nodiscard]] std::optional<std::string> webview_runtime_version();

/// Starts the browser. The handler is called through the calling thread's message loop.
[[nodiscard]] Result<void> create_webview_environment(
    const Path& data_folder, ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* handler);

}  // namespace quillet::host
