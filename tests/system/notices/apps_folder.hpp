#pragma once

#include <string_view>

#include "base/path.hpp"

namespace quillet::test {

/// Wine has no Apps folder. In a test program that links this, it holds one app for as long as the object lives. Like
/// the shell's other items, the app's is refused to a thread that is not in a single-threaded apartment.
class AppsFolderEntry {
public:
    AppsFolderEntry(std::string_view app_id, const Path& program);
    AppsFolderEntry(const AppsFolderEntry&) = delete;
    AppsFolderEntry& operator=(const AppsFolderEntry&) = delete;
    ~AppsFolderEntry();

    /// How often the app was asked for from another apartment since the entry was made.
    [[nodiscard]] int refused() const;
};

}  // namespace quillet::test
