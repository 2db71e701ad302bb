#include "app/launcher/windows_open/window_slots.hpp"

#include <algorithm>

#include "app/platform/process_identity.hpp"
#include "base/text.hpp"

namespace quillet::launcher {
namespace {

bool window_still_listed(const ListedWindow& window) {
    DWORD process = 0;
    return GetWindowThreadProcessId(window.handle, &process) != 0 && process == window.process &&
           process_identity(process).start == window.start;
}

}  // namespace

std::string WindowSlots::id_of(const ListedWindow& window) {
    const std::lock_guard lock(mutex_);
    auto slot = std::ranges::find(slots_, window, &WindowSlot::window);
    if (slot == slots_.end()) slot = slots_.insert(slot, {++last_id_, window});
    return 'w' + std::to_string(slot->id);
}

std::optional<HWND> WindowSlots::find_listed_window(std::string_view id) const {
    const auto number = parse_integer<std::uint64_t>(strip_prefix(id, "w").value_or(""));
    if (!number) return std::nullopt;
    const std::lock_guard lock(mutex_);
    const auto slot = std::ranges::find(slots_, *number, &WindowSlot::id);
    if (slot == slots_.end() || !window_still_listed(slot->window)) return std::nullopt;
    return slot->window.handle;
}

void WindowSlots::forget_closed() {
    const std::lock_guard lock(mutex_);
    std::erase_if(slots_, [](const WindowSlot& slot) { return !window_still_listed(slot.window); });
}

}  // namespace quillet::launcher
