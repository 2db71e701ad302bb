/*
 * Gives local time as CivilTime, either the present or a converted UTC time, with SYSTEMTIME as
 * the form in between.
 */
#include "app/platform/local_time.hpp"

#include <windows.h>

namespace quillet {
namespace {

CivilTime civil(const SYSTEMTIME& time) {
    // Filled by position, so the order must match CivilTime's fields; the day of the week is left
    // out.
    return {time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond, time.wMilliseconds};
}

}  // namespace

CivilTime local_now() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return civil(now);
}

std::optional<CivilTime> local_from_utc(const CivilTime& utc) {
    const auto word = [](int value) { return static_cast<WORD>(value); };
    const SYSTEMTIME universal{
        .wYear = word(utc.year),
        .wMonth = word(utc.month),
        .wDay = word(utc.day),
        .wHour = word(utc.hour),
        .wMinute = word(utc.minute),
        .wSecond = word(utc.second),
        .wMilliseconds = word(utc.millisecond),
    };
    SYSTEMTIME local;
    // The null zone stands for the one now set in Windows.
    if (!SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local)) return std::nullopt;
    return civil(local);
}

}  // namespace quillet
