#pragma once

#include <string_view>

#include "app/core/log.hpp"
#include "app/core/translations.hpp"

namespace quillet::shell {

/// Tells the user that WebView2 is missing and offers its download page. Returns when the user has answered.
void offer_webview_runtime(std::string_view download_host, Translator& translator, Log& log);

}  // namespace quillet::shell
