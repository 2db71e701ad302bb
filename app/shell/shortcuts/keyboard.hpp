#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/shortcuts/accelerator.hpp"
#include "base/result.hpp"

namespace quillet::shell {

/// The system's hotkeys and keyboard layouts. Main thread only.
class Keyboard {
public:
    virtual ~Keyboard() = default;

    /// Takes the hotkey from every other program, and calls `pressed` once for each press. Fails when it is taken.
    [[nodiscard]] virtual Result<void> take(const Hotkey& hotkey, std::function<void()> pressed) = 0;

    /// Gives back a hotkey that was taken. Its presses are no longer reported, even when this fails.
    [[nodiscard]] virtual Result<void> release(const Hotkey& hotkey) = 0;

    /// What the hotkey types on each installed layout, which may be nothing or a control character.
    [[nodiscard]] virtual std::vector<std::string> typed_by(const Hotkey& hotkey) const = 0;
};

/// The keyboard of Windows. Failure is fatal.
[[nodiscard]] std::unique_ptr<Keyboard> make_system_keyboard();

}  // namespace quillet::shell
