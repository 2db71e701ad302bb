#pragma once

#include <string>

#include "base/fatal.hpp"
#include "base/handle.hpp"
#include "base/this_process.hpp"
#include "base/wide.hpp"

// The helper's end of the relay pipe, without the cost of starting a helper for each event.
namespace quillet {

inline std::wstring relay_pipe_name() {
    return widen(R"(\\.\pipe\quillet-)" + or_fatal(current_user_sid(), "user"));
}

/// Writes the line over a new connection, which ends with the handle.
inline UniqueHandle send_line(const std::wstring& name, std::string line) {
    UniqueHandle pipe;
    while (!pipe) {
        ensure(WaitNamedPipeW(name.c_str(), NMPWAIT_WAIT_FOREVER), "the program is not running");
        pipe = UniqueHandle(CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, {}));
    }
    line += '\n';
    DWORD count = 0;
    WriteFile(pipe.get(), line.data(), line.size(), &count, nullptr);
    return pipe;
}

/// Writes the line, and waits for the first reply or the close.
inline void exchange_line(const std::wstring& name, std::string line) {
    const UniqueHandle pipe = send_line(name, std::move(line));
    char reply[256];
    DWORD count = 0;
    ReadFile(pipe.get(), reply, sizeof reply, &count, nullptr);
}

}  // namespace quillet
