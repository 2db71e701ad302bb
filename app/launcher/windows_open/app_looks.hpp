#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "base/guarded.hpp"

namespace quillet::launcher {

struct AppLook {
    std::string name;
    /// A "data:" address.
    std::optional<std::string> icon;
};

/// The names and icons of applications, each asked of the shell once. Any thread that is in a COM apartment.
class AppLooks {
public:
    /// By the application user model id, or else by the executable's path. Either may be empty.
    [[nodiscard]] AppLook of(const std::string& app_id, const std::string& image);

private:
    Guarded<std::map<std::pair<std::string, std::string>, AppLook>> known_;
};

}  // namespace quillet::launcher
