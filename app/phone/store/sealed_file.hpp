#pragma once

#include <functional>
#include <string>

#include "app/core/store_file.hpp"
#include "base/json.hpp"

namespace quillet::phone {

/// A file of JSON that only the current Windows user can unseal. Every call blocks on the disk; one thread at a time.
class SealedFile {
public:
    enum class Found { nothing, content, damage };

    /// `seal_refused` is the error of a write that Windows would not seal.
    SealedFile(Path path, std::string seal_refused, Log& log)
        : file_(std::move(path), log), seal_refused_(std::move(seal_refused)) {}

    /// Hands the content to `take`, which says whether it makes sense. Another user's file counts as damage. Fails
    /// when the file is there but cannot be read just now.
    [[nodiscard]] Result<Found> read(const std::function<bool(const Json&)>& take);

    /// Replaces the file atomically. A file that the last read found damaged is first kept as a copy beside it.
    [[nodiscard]] Result<void> write(const Json& content);

private:
    StoreFile file_;
    const std::string seal_refused_;
    std::optional<std::string> damaged_bytes_;
};

}  // namespace quillet::phone
