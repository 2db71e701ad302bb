#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "base/json.hpp"

namespace quillet::test {

/// What a method of the scene may do instead of answering: fail at once, complete with a failure, or never complete.
inline const Json kRefuse = {{"$refuse", true}};
inline const Json kFail = {{"$fail", true}};
inline const Json kHang = {{"$hang", true}};

/// Waits for something that nobody announces, such as a recorded call. False when it does not come.
[[nodiscard]] bool eventually(const std::function<bool()>& holds);

/// A C++ test's side of the Windows Runtime stand-in. When it ends it fails the test unless there was no fault and
/// everything has been released, so declare it before whatever uses the runtime.
class Stage {
public:
    /// `scene` is JSON text.
    explicit Stage(std::string_view scene);
    ~Stage();

    void play(std::string_view scene);

    /// The arguments of each call so far to the method of that path.
    [[nodiscard]] std::vector<Json> calls(std::string_view path) const;
};

}  // namespace quillet::test
