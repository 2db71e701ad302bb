// The one way to start another program. A child inherits no handle but the pipes made for it. Any thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/handle.hpp"
#include "base/result.hpp"

namespace quillet {

struct ChildSpec {
    /// A path, or a bare name (".exe" is implied). A bare name is looked for in System32, in the Windows folder and on
    /// PATH, never in the current folder. A ".cmd" or ".bat" file is run by System32's cmd.exe.
    std::string program;
    /// Each reaches the program as one argument, whatever it holds.
    std::vector<std::string> args;
    /// Put after the arguments without any quoting, for cmd.exe's own syntax. Refused for a batch file.
    std::string verbatim_tail;
    /// Set on top of our own environment.
    std::vector<std::pair<std::string, std::string>> env;
    /// The working folder; ours when empty.
    std::string folder;

    bool operator==(const ChildSpec&) const = default;
};

enum class Console {
    hidden,   ///< A console program gets no window. Windows that a program opens by itself do show.
    visible,  ///< A console program gets a new console window.
};

/// Starts the program and lets it go: it is not waited for, and outlives us.
[[nodiscard]] Result<void> spawn_child(const ChildSpec& spec, Console console = Console::hidden);

/// A hidden child that we talk to over its standard input and output; its standard error is discarded. It ends, with
/// every process it started, when this object or our own process does. One thread may read while another writes, waits
/// or calls `terminate`.
class PipedChild {
public:
    [[nodiscard]] static Result<PipedChild> start(const ChildSpec& spec);

    /// Blocks while the pipe is full.
    [[nodiscard]] Result<void> write(std::string_view bytes);
    /// Lets the child see the end of its input.
    void close_input() { input_.reset(); }

    /// Blocks until there is output, and tells how much; 0 at its end.
    [[nodiscard]] Result<std::size_t> read(std::span<char> buffer);

    /// The exit code; absent when the child still runs after `timeout`.
    [[nodiscard]] std::optional<std::uint32_t> wait(std::chrono::milliseconds timeout) const;

    /// Ends the child and its descendants with exit code 1, which also releases a blocked `read` or `write`.
    void terminate();

private:
    PipedChild() = default;

    UniqueHandle input_;
    UniqueHandle output_;
    UniqueHandle process_;
    UniqueHandle job_;
};

}  // namespace quillet
