#include "app/platform/local_time.hpp"

#include <windows.h>

namespace quillet {

CivilTime local_now() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond, now.wMilliseconds};
}

}  // namespace quillet
