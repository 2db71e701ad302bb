// Sleep and the lock screen. Any thread.
#pragma once

#include "base/result.hpp"

namespace quillet {

enum class SleepKind {
    suspend,         ///< S1, S2 or S3.
    modern_standby,  ///< It cannot be suspended; it rests once its screens are dark.
    none,            ///< Also when Windows does not say.
};

[[nodiscard]] SleepKind sleep_kind();

/// Sleeps in whichever way this computer can, without forcing programs and with wake events left on. May block until
/// the computer wakes again.
[[nodiscard]] Result<void> sleep_now();

/// Whether Windows began to lock the session.
[[nodiscard]] bool lock_workstation();

}  // namespace quillet
