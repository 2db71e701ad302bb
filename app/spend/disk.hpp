#pragma once

#include "app/spend/file_source.hpp"

namespace quillet::spend {

/// The computer's own files. It keeps no agent from any of them.
class Disk final : public FileSource {
public:
    [[nodiscard]] std::vector<Entry> list(const Path& folder) override;
    [[nodiscard]] std::optional<State> state(const Path& file) override;
    [[nodiscard]] std::unique_ptr<OpenFile> open(const Path& file) override;
};

}  // namespace quillet::spend
