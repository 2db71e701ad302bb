#pragma once

#include <functional>
#include <memory>

#include "app/core/helpers.hpp"

namespace quillet {

/// Work that a helper may do while the caller does its own, or else the caller after it. However the caller leaves, no
/// helper is at the work afterwards: what none has taken by then is left undone, and one that has taken it is waited
/// for, so that the work may write into what the caller holds.
class Beside {
public:
    Beside(const Helpers& helpers, std::function<void()> work);
    Beside(const Beside&) = delete;
    Beside& operator=(const Beside&) = delete;
    ~Beside();

    /// Once the caller's own is done: does the work here unless a helper took it, and throws what it threw.
    void finish();

private:
    class Shared;

    std::shared_ptr<Shared> shared_;  ///< With the helper, which may come after all is over.
    bool finished_ = false;
};

}  // namespace quillet
