#include "app/integrations/line_diff.hpp"

#include <algorithm>
#include <vector>

#include "base/text.hpp"
#include "base/utf8.hpp"

namespace quillet::integrations {
namespace {

constexpr std::size_t kContextLines = 3;

using Lines = std::vector<std::string_view>;

struct DiffLine {
    char mark;
    std::string_view text;
};

/// How far one gets from the ends of two texts towards their starts with so many removed and added lines. It is
/// filled, by rising number of changes, only until the starts are reached.
class Reach {
public:
    Reach(const Lines& before, const Lines& after) : before_(before), after_(after) {
        while (!add_round()) {
        }
    }

    /// The number of changes in a shortest diff.
    [[nodiscard]] std::size_t changes() const { return rounds_.size() - 1; }

    /// The most old lines that can be passed with `changes` changes, of which `removed` are removals.
    [[nodiscard]] std::size_t old_lines(std::size_t changes, std::size_t removed) const {
        return rounds_[changes][removed - fewest_removed(changes)];
    }

private:
    [[nodiscard]] std::size_t fewest_removed(std::size_t changes) const {
        return changes - std::min(changes, after_.size());
    }

    /// Allows one more change, and says whether that is enough.
    bool add_round() {
        const std::size_t changes = rounds_.size();
        auto& round = rounds_.emplace_back();
        for (std::size_t removed = fewest_removed(changes); removed <= std::min(changes, before_.size()); ++removed) {
            const std::size_t added = changes - removed;
            const std::size_t by_removing = removed > 0 ? old_lines(changes - 1, removed - 1) + 1 : 0;
            const std::size_t by_adding = added > 0 ? old_lines(changes - 1, removed) : 0;
            std::size_t olds = std::max(by_removing, by_adding);
            std::size_t news = olds - removed + added;
            while (olds < before_.size() && news < after_.size() && before_.rbegin()[olds] == after_.rbegin()[news]) {
                ++olds;
                ++news;
            }
            round.push_back(olds);
            if (olds == before_.size() && news == after_.size()) return true;
        }
        return false;
    }

    const Lines& before_;
    const Lines& after_;
    std::vector<std::vector<std::size_t>> rounds_;
};

Lines lines_of(std::string_view text) {
    if (text.empty()) return {};
    Lines lines = split(text, '\n');
    if (text.ends_with('\n')) lines.pop_back();
    return lines;
}

std::vector<DiffLine> align(const Lines& before, const Lines& after) {
    const Reach reach(before, after);
    std::size_t changes = reach.changes();
    std::size_t removals = (changes + before.size() - after.size()) / 2;

    std::vector<DiffLine> lines;
    for (std::size_t i = 0, j = 0; i < before.size() || j < after.size();) {
        if (i < before.size() && j < after.size() && before[i] == after[j]) {
            lines.push_back({' ', before[i++]});
            ++j;
            continue;
        }
        --changes;
        if (removals > 0 && reach.old_lines(changes, removals - 1) >= before.size() - i - 1) {
            lines.push_back({'-', before[i++]});
            --removals;
        } else {
            lines.push_back({'+', after[j++]});
        }
    }
    return lines;
}

bool is_near_change(const std::vector<DiffLine>& lines, std::size_t at) {
    const auto first = lines.begin() + (at - std::min(at, kContextLines));
    const auto last = lines.begin() + std::min(lines.size(), at + kContextLines + 1);
    return std::any_of(first, last, [](const DiffLine& line) { return line.mark != ' '; });
}

}  // namespace

std::string line_diff(std::string_view before, std::string_view after) {
    const Lines olds = lines_of(before);
    const Lines news = lines_of(after);
    if (olds == news) return {};
    const std::vector<DiffLine> lines = align(olds, news);

    std::string diff;
    bool hiding = false;
    for (std::size_t at = 0; at < lines.size(); ++at) {
        const bool shown = is_near_change(lines, at);
        if (shown || !hiding) diff.append({lines[at].mark, ' '}).append(shown ? lines[at].text : kEllipsis) += '\n';
        hiding = !shown;
    }
    return diff;
}

}  // namespace quillet::integrations
