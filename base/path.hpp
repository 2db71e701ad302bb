#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillet {

/// A Windows path as UTF-8 text. Both slashes separate. Nothing here touches the disk.
class Path {
public:
    Path() = default;
    explicit Path(std::string text) : text_(std::move(text)) {}
    explicit Path(std::string_view text) : text_(text) {}
    explicit Path(const char* text) : text_(text) {}

    /// Exactly as it was given or joined.
    [[nodiscard]] const std::string& text() const { return text_; }
    [[nodiscard]] bool empty() const { return text_.empty(); }

    /// Has a drive and a root, or is a UNC or device path.
    [[nodiscard]] bool is_absolute() const;
    /// Joins with a backslash where one is missing. As in Windows, a tail with a drive or a root replaces those.
    [[nodiscard]] Path operator/(std::string_view tail) const;
    /// Absent for a root and for the empty path; empty for a bare name.
    [[nodiscard]] std::optional<Path> parent() const;

    /// The last component; empty for a root.
    [[nodiscard]] std::string_view name() const;
    /// The name up to its last dot. A leading dot belongs to the stem.
    [[nodiscard]] std::string_view stem() const;
    /// What follows the stem, without the dot.
    [[nodiscard]] std::string_view extension() const;
    /// The drive or share with its root, if any, and then each name.
    [[nodiscard]] std::vector<std::string_view> components() const;

    /// Compares the texts byte for byte.
    auto operator<=>(const Path&) const = default;

private:
    std::string text_;
};

}  // namespace quillet
