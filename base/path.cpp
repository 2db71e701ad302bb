#include "base/path.hpp"

#include <algorithm>

#include "base/text.hpp"

namespace quillet {
namespace {

constexpr std::string_view kSeparators = "\\/";

bool is_separator_at(std::string_view text, std::size_t at) {
    return at < text.size() && kSeparators.contains(text[at]);
}

/// Where the name that begins at `start` ends.
std::size_t name_end(std::string_view text, std::size_t start) {
    return std::min(text.find_first_of(kSeparators, start), text.size());
}

bool starts_with_two_separators(std::string_view text) {
    return is_separator_at(text, 0) && is_separator_at(text, 1);
}

/// The size of `C:`, `\\server\share`, `\\?\C:`, `\\.\pipe` or `\\?\UNC\server\share` at the start; otherwise 0.
std::size_t drive_size(std::string_view text) {
    if (text.size() >= 2 && is_ascii_alpha(text[0]) && text[1] == ':') return 2;
    if (!starts_with_two_separators(text) || text.size() == 2 || is_separator_at(text, 2)) return 0;
    const std::size_t first_end = name_end(text, 2);
    const std::size_t second_end = name_end(text, first_end + 1);
    const std::string_view first = text.substr(2, first_end - 2);
    const bool device = (first == "?" || first == ".") && second_end > first_end;
    if (device && equals_ignore_case(text.substr(first_end + 1, second_end - first_end - 1), "UNC")) {
        return name_end(text, name_end(text, second_end + 1) + 1);
    }
    return second_end;
}

/// The size of the drive and the root together.
std::size_t anchor_size(std::string_view text) {
    const std::size_t drive = drive_size(text);
    return is_separator_at(text, drive) ? drive + 1 : drive;
}

/// Keeps the separators that belong to the anchor.
std::string_view without_last_separators(std::string_view text, std::size_t anchor) {
    return text.substr(0, std::max(anchor, text.find_last_not_of(kSeparators) + 1));
}

std::size_t stem_size(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos || dot == 0 || name == ".." ? name.size() : dot;
}

}  // namespace

bool Path::is_absolute() const {
    const std::size_t drive = drive_size(text_);
    return drive > 0 && (starts_with_two_separators(text_) || is_separator_at(text_, drive));
}

Path Path::operator/(std::string_view tail) const {
    if (tail.empty()) return *this;
    if (empty() || drive_size(tail) > 0) return Path(tail);
    if (is_separator_at(tail, 0)) return Path(text_.substr(0, drive_size(text_)).append(tail));
    std::string joined = text_;
    if (!is_separator_at(joined, joined.size() - 1)) joined += '\\';
    joined += tail;
    return Path(std::move(joined));
}

std::optional<Path> Path::parent() const {
    const std::string_view last = name();
    if (last.empty()) return std::nullopt;
    return Path(without_last_separators({text_.data(), last.data()}, anchor_size(text_)));
}

std::string_view Path::name() const {
    const std::size_t anchor = anchor_size(text_);
    const std::string_view names = without_last_separators(text_, anchor).substr(anchor);
    return names.substr(names.find_last_of(kSeparators) + 1);
}

std::string_view Path::stem() const {
    const std::string_view last = name();
    return last.substr(0, stem_size(last));
}

std::string_view Path::extension() const {
    const std::string_view last = name();
    return last.substr(std::min(stem_size(last) + 1, last.size()));
}

std::vector<std::string_view> Path::components() const {
    const std::string_view text = text_;
    const std::size_t anchor = anchor_size(text);
    std::vector<std::string_view> found;
    if (anchor > 0) found.push_back(text.substr(0, anchor));
    for (std::size_t start = anchor; start < text.size();) {
        const std::size_t end = name_end(text, start);
        if (end > start) found.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return found;
}

}  // namespace quillet
