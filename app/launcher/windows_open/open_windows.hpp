#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/core/feature.hpp"
#include "app/launcher/windows_open/app_looks.hpp"
#include "app/launcher/windows_open/window_slots.hpp"

namespace quillet::launcher {

/// The other programs' windows: listing, picturing, raising and closing them. All of it runs in the blocking pool.
class OpenWindows final : public Feature {
public:
    explicit OpenWindows(TaskRuntime& runtime) : runtime_(runtime) {}

    void register_commands(CommandTable& table) override;

private:
    [[nodiscard]] Json list();
    [[nodiscard]] std::optional<std::string> picture(std::string_view id) const;
    [[nodiscard]] bool show(std::string_view id) const;
    /// True when the window was asked to close. It may still refuse.
    [[nodiscard]] bool close(std::string_view id) const;

    TaskRuntime& runtime_;
    WindowSlots slots_;
    AppLooks looks_;
};

}  // namespace quillet::launcher
