#include "app/platform/power.hpp"

#include <windows.h>

#include <powrprof.h>

#include "app/platform/errors.hpp"

namespace quillet {
namespace {

constexpr LPARAM kMonitorsOff = 2;

/// The member that Windows 8 named AoAc, and that MinGW still counts among the spare bytes.
bool always_on_always_connected(const SYSTEM_POWER_CAPABILITIES& capabilities) {
    return capabilities.spare2[2] != 0;
}

}  // namespace

SleepKind sleep_kind() {
    SYSTEM_POWER_CAPABILITIES can{};
    if (!GetPwrCapabilities(&can)) return SleepKind::none;
    if (always_on_always_connected(can)) return SleepKind::modern_standby;
    return can.SystemS1 || can.SystemS2 || can.SystemS3 ? SleepKind::suspend : SleepKind::none;
}

Result<void> sleep_now() {
    const SleepKind kind = sleep_kind();
    if (kind == SleepKind::suspend) return check_win32(SetSuspendState(FALSE, FALSE, FALSE));
    // Posted, so that a hung window cannot hold it up.
    if (kind == SleepKind::modern_standby) PostMessageW(HWND_BROADCAST, WM_SYSCOMMAND, SC_MONITORPOWER, kMonitorsOff);
    return {};
}

bool lock_workstation() {
    return LockWorkStation() != FALSE;
}

}  // namespace quillet
