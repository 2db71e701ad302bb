// The standard handles of a child process, as the only handles of ours that it inherits. Windows only; any thread.
#pragma once

#include <windows.h>

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "base/result.hpp"

namespace quillet {

/// Standard input, output and error, in that order.
using StandardHandles = std::array<HANDLE, 3>;

/// Without it, a child would inherit every inheritable handle of ours, and whatever it leaves running would keep them
/// open: a pipe's reader would wait on for its end.
class ChildHandles {
public:
    /// Makes the three inheritable.
    [[nodiscard]] static Result<ChildHandles> of(StandardHandles handles);

    /// For CreateProcessW with inheritance and EXTENDED_STARTUPINFO_PRESENT. It points into this object, which must
    /// outlive the call.
    [[nodiscard]] STARTUPINFOEXW startup() const;

private:
    struct List {
        StandardHandles handles{};
        std::vector<std::byte> storage;
        ~List();
    };

    explicit ChildHandles(std::unique_ptr<List> list) : list_(std::move(list)) {}

    /// On the heap, as the attribute list holds the address of `handles`.
    std::unique_ptr<List> list_;
};

}  // namespace quillet
