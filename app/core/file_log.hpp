#pragma once

#include <mutex>

#include "app/core/log.hpp"
#include "base/path.hpp"

namespace quillet {

/// quillet.log: each line after the local time, and a fresh file once it has passed a megabyte. The file is open only
/// while a line is written, so the user may delete it, or its folder, at any time.
class FileLog final : public Log {
public:
    explicit FileLog(const Path& folder) : folder_(folder), file_(folder / "quillet.log") {}

private:
    void append(std::string_view message) override;

    const Path folder_;
    const Path file_;
    /// Two threads that both found the file too large would delete each other's lines.
    std::mutex mutex_;
    bool folder_protected_ = false;
};

}  // namespace quillet
