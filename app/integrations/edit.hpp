#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/path.hpp"
#include "base/result.hpp"

namespace quillet::integrations {

/// The bytes of a file; absent when there is no such file.
using Content = std::optional<std::string>;

struct EditResult {
    /// The present content, as the diff is to show it.
    std::string shown;
    /// Absent when the file is to go, or to stay away.
    Content next;
};

/// Works out one file's change, or refuses with a translated text. It never touches the disk.
using Editor = std::function<Result<EditResult>(const Content&)>;

struct PlannedEdit {
    Path path;
    Editor editor;
};

using Plan = std::vector<PlannedEdit>;

}  // namespace quillet::integrations
