#pragma once

#include <functional>

#include "app/core/events.hpp"
#include "app/core/log.hpp"
#include "app/core/settings.hpp"
#include "base/guarded.hpp"

namespace quillet {

/// The live settings. Any thread may read them. A change holds for this run even when it cannot be stored, which is
/// logged and reported to nobody.
class SharedSettings {
public:
    using Store = std::function<Result<void>(const Settings&)>;
    using Edit = std::function<void(Settings&)>;

    SharedSettings(Settings loaded, Store store, Events& events, Log& log);

    [[nodiscard]] Settings get() const { return settings_.copy(); }

    /// Edits, stores and tells the page, also when the edit changed nothing. Main thread only, so that the last change
    /// in memory is the last on the disk.
    void change(const Edit& edit);

    /// The same, but leaves telling the page to the caller, who has more to bring in line first.
    void change_quietly(const Edit& edit);

    /// Follows a state whose truth lies with Windows: not stored, and told only when it differs. Any thread may call.
    void follow(const Edit& edit);

    void emit_settings_changed() const;

private:
    Guarded<Settings> settings_;
    Store store_;
    Events& events_;
    Log& log_;
};

}  // namespace quillet
