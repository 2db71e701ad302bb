#include "base/clock.hpp"

#include <windows.h>

namespace quillet {

// The standard library's wall clock moves in steps of about 16 ms here.
WallTime SystemClock::wall() const {
    using FileTicks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    constexpr FileTicks kFrom1601To1970{116'444'736'000'000'000};

    FILETIME now{};
    GetSystemTimePreciseAsFileTime(&now);
    return WallTime(FileTicks(std::int64_t{now.dwHighDateTime} << 32 | now.dwLowDateTime) - kFrom1601To1970);
}

SteadyTime SystemClock::steady() const {
    return std::chrono::steady_clock::now();
}

}  // namespace quillet
