#pragma once

#include "app/core/build_settings.hpp"
#include "app/core/folders.hpp"
#include "app/core/shared_settings.hpp"
#include "app/core/task_runtime.hpp"
#include "app/core/translations.hpp"
#include "app/host/island_window.hpp"
#include "app/host/message_loop.hpp"
#include "app/host/web_view.hpp"
#include "base/clock.hpp"

namespace quillet::shell {

/// What the shell has at hand when it builds the features. All of it lives until the process ends. It stays inside the
/// shell: a feature is handed just the members that it needs.
struct Context {
    const BuildSettings& build;
    /// This executable.
    const Path program;
    const Folders& folders;
    const Clock& clock;
    Log& log;
    Translator& translator;
    SharedSettings& settings;
    Events& events;
    TaskRuntime& runtime;
    host::MessageLoop& loop;
    host::IslandWindow& window;
    host::WebView& web_view;
};

}  // namespace quillet::shell
