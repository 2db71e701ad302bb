#pragma once

#include <memory>
#include <optional>

#include "app/core/settings_file.hpp"
#include "app/host/page_bridge.hpp"
#include "app/platform/com.hpp"
#include "app/shell/context.hpp"
#include "app/shell/feature_list.hpp"
#include "app/shell/single_instance.hpp"
#include "app/shell/tray.hpp"

namespace quillet::shell {

/// The running program: the window with its page, the tray and the features. It is never destroyed. Nothing is saved
/// at exit and no thread is joined, so a watcher that is stuck inside Windows cannot keep the user from quitting.
class Application {
public:
    /// Makes the calling thread the main thread. Failure is fatal.
    Application(const BuildSettings& build, const Folders& folders, Log& log, Translator& translator,
                SettingsFile& settings_file, const Settings& loaded);

    /// Starts everything, serves until the user quits, and ends the process.
    [[noreturn]] void run(SingleInstance instance);

private:
    void setup();
    void forget_page();

    Apartment apartment_{Apartment::kSingleThreaded};
    SystemClock clock_;
    host::MessageLoop loop_;
    TaskRuntime runtime_;
    CommandTable commands_;
    host::PageBridge bridge_;
    SharedSettings settings_;
    std::unique_ptr<host::IslandWindow> window_;
    std::optional<host::WebView> web_view_;
    std::optional<Tray> tray_;
    const Context context_;
    FeatureList features_;
};

}  // namespace quillet::shell
