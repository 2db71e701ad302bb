#pragma once

#include <chrono>
#include <deque>
#include <string_view>

#include "app/core/worker.hpp"
#include "base/guarded.hpp"
#include "base/path.hpp"
#include "base/result.hpp"

namespace quillet::bridge {

/// Temporary files that carry a prompt. PowerShell deletes each as it reads it; this does when PowerShell never ran.
class PromptFiles {
public:
    explicit PromptFiles(Log& log, std::chrono::milliseconds lifetime = std::chrono::seconds(120));

    /// Blocks on the disk. Any thread.
    [[nodiscard]] Result<Path> write(std::string_view text);

private:
    struct Written {
        Path path;
        std::chrono::steady_clock::time_point expiry;
    };

    void sweep(Wakeup& wakeup);

    std::chrono::milliseconds lifetime_;
    /// Oldest first.
    Guarded<std::deque<Written>> written_;
    Worker sweeper_;
};

}  // namespace quillet::bridge
