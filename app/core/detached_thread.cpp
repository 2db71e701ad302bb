/*
 * Starts a detached thread that names itself and then runs the body through `log_exceptions`; a
 * thread that cannot be started becomes an error result.
 */
#include "app/core/detached_thread.hpp"

#include <windows.h>

#include <system_error>
#include <thread>

#include "app/core/worker.hpp"
#include "base/wide.hpp"

namespace quillet {
namespace {

void name_this_thread(std::string_view name) {
    // The first releases of Windows 10 lack it.
    const auto describe = reinterpret_cast<HRESULT(WINAPI*)(HANDLE, PCWSTR)>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernelbase.dll"), "SetThreadDescription")));
    // Where the lookup found nothing, the thread simply stays unnamed and the body still runs.
    if (describe) describe(GetCurrentThread(), widen(name).c_str());
}

}  // namespace

Result<void> start_detached(Log& log, std::string name, std::function<void()> body) {
    try {
        // The thread owns `name` and `body` but borrows `log`.
        std::thread([&log, name = std::move(name), body = std::move(body)] {
            name_this_thread(name);
            log_exceptions(log, name, body);
        }).detach();
        return {};
    } catch (const std::system_error& error) {
        return fail(error.what());
    }
}

}  // namespace quillet
