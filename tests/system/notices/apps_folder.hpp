#pragma once

#include <string_view>

#include "base/path.hpp"

namespace quillet::test {

/// Wine has no Apps folder. In a test program that links this, it holds one app for as long as the object lives.
class AppsFolderEntry {
public:
    AppsFolderEntry(std::string_view app_id, const Path& program);
    AppsFolderEntry(const AppsFolderEntry&) = delete;
    AppsFolderEntry& operator=(const AppsFolderEntry&) = delete;
    ~AppsFolderEntry();
};

}  // namespace quillet::test
