#pragma once

#include <windows.h>

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/platform/process_table.hpp"

namespace quillet::launcher {

/// A window and the run of its process, since handles and process ids are both used again.
struct ListedWindow {
    HWND handle = nullptr;
    ProcessId process = 0;
    std::uint64_t start = 0;

    bool operator==(const ListedWindow&) const = default;
};

/// The ids by which the page knows windows: "w1", "w2" and so on, none given twice. Any thread.
class WindowSlots {
public:
    /// The id that the window has, or a new one.
    [[nodiscard]] std::string id_of(const ListedWindow& window);

    /// Nothing for an id that was never given, or whose window has gone.
    [[nodiscard]] std::optional<HWND> find_listed_window(std::string_view id) const;

    void forget_closed();

private:
    struct WindowSlot {
        std::uint64_t id;
        ListedWindow window;
    };

    mutable std::mutex mutex_;
    std::uint64_t last_id_ = 0;
    std::vector<WindowSlot> slots_;
};

}  // namespace quillet::launcher
