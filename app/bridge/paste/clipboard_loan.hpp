#pragma once

#include <cstdint>
#include <optional>

#include "app/platform/clipboard.hpp"

namespace quillet::bridge {

/// What the user had on the clipboard before we wrote to it, as far as it can be kept. Any thread that may block.
class ClipboardLoan {
public:
    /// Puts the entries in place of the clipboard's content. Nothing when that fails; the content is then still there.
    [[nodiscard]] static std::optional<ClipboardLoan> replace_with(const ClipboardEntries& entries);

    /// Restores the content, unless anything has been copied since.
    void give_back() const;

private:
    ClipboardEntries saved_;
    std::uint32_t sequence_ = 0;
};

}  // namespace quillet::bridge
