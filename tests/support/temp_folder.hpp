#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/core/folders.hpp"
#include "base/handle.hpp"
#include "base/path.hpp"

namespace quillet::test {

/// A new, empty folder that is removed with all that is in it. Whatever goes wrong throws, failing the test.
class TempFolder {
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    [[nodiscard]] const Path& path() const { return path_; }
    [[nodiscard]] Path operator/(std::string_view name) const { return path_ / name; }

    /// Makes the folders above the file too.
    Path write(std::string_view name, std::string_view bytes) const;
    [[nodiscard]] std::string read(std::string_view name) const;
    /// What lies directly in a subfolder, sorted.
    [[nodiscard]] std::vector<std::string> names(std::string_view subfolder = ".") const;

    /// Keeps everybody else from opening the file for as long as the handle lives.
    [[nodiscard]] UniqueHandle lock(std::string_view name) const;

    /// A user profile here, with "roaming" and "local" for the application data.
    [[nodiscard]] Folders folders() const;

private:
    Path path_;
};

}  // namespace quillet::test
