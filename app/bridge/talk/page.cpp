#include "app/bridge/talk/page.hpp"

#include <algorithm>
#include <iterator>
#include <ranges>

namespace quillet::bridge {
namespace {

constexpr std::size_t kPageBudgetBytes = 120'000;
constexpr std::size_t kEntryOverheadBytes = 40;
constexpr std::size_t kMaxPageEntries = 60;

struct TalkLine {
    std::uint64_t from;
    /// Just after the line feed.
    std::uint64_t to;
    std::string_view text;
};

std::vector<TalkLine> complete_lines(std::string_view bytes, std::uint64_t offset) {
    std::vector<TalkLine> lines;
    for (std::size_t at = 0, feed = 0; (feed = bytes.find('\n', at)) != std::string_view::npos; at = feed + 1) {
        lines.push_back({offset + at, offset + feed + 1, bytes.substr(at, feed - at)});
    }
    return lines;
}

class Budget {
public:
    void spend(const std::vector<TalkEntry>& entries) {
        entries_ += entries.size();
        for (const TalkEntry& entry : entries)
            bytes_ += entry.text.size() + kEntryOverheadBytes;
    }

    [[nodiscard]] bool exceeded() const { return bytes_ > kPageBudgetBytes || entries_ > kMaxPageEntries; }

private:
    std::size_t bytes_ = 0;
    std::size_t entries_ = 0;
};

TalkPage page_forward(const TalkWindow& window, std::string_view bytes, TalkSource source) {
    TalkPage page{.from = window.start, .to = window.start, .older = window.start > 0};
    const std::vector<TalkLine> lines = complete_lines(bytes, window.start);
    // The next window begins inside this overlong line, whose rest is no JSON and so gives no entry.
    if (lines.empty() && bytes.size() == kTalkWindowBytes) page.to += kTalkWindowBytes;

    Budget budget;
    for (const TalkLine& line : lines) {
        std::vector<TalkEntry> entries = talk_entries(line.text, source);
        budget.spend(entries);
        if (budget.exceeded() && !page.said.empty()) break;
        std::ranges::move(entries, std::back_inserter(page.said));
        page.to = line.to;
        if (budget.exceeded()) break;
    }
    return page;
}

TalkPage page_backward(const TalkWindow& window, std::string_view bytes, TalkSource source) {
    const std::uint64_t end = window.start + bytes.size();
    std::vector<TalkLine> lines = complete_lines(bytes, window.start);
    // The newer page begins with the line that is still being written. A window without a line feed lies inside a line
    // that is either unfinished, or so long that it is passed over.
    const std::uint64_t to = !lines.empty() ? lines.back().to : bytes.size() == kTalkWindowBytes ? end : window.start;
    TalkPage page{.from = window.start, .to = to, .older = window.start > 0, .fresh = window.fresh};
    if (window.start > 0 && !lines.empty()) {
        // The first line began before the window. The older page is to end with it, unless it fills even this one.
        if (lines.front().to < end) page.from = lines.front().to;
        lines.erase(lines.begin());
    }

    Budget budget;
    for (const TalkLine& line : std::views::reverse(lines)) {
        const std::vector<TalkEntry> entries = talk_entries(line.text, source);
        if (entries.empty()) continue;
        budget.spend(entries);
        if (budget.exceeded() && !page.said.empty()) {
            page.older = true;
            break;
        }
        page.said.insert(page.said.begin(), entries.begin(), entries.end());
        page.from = line.from;
    }
    return page;
}

}  // namespace

TalkWindow talk_window(std::uint64_t length, std::optional<std::uint64_t> after, std::optional<std::uint64_t> before) {
    const bool fresh = after.value_or(0) > length || before.value_or(0) > length;
    if (after && !fresh) return {.start = *after, .size = std::min(length - *after, kTalkWindowBytes), .forward = true};
    const std::uint64_t end = fresh ? length : before.value_or(length);
    const std::uint64_t size = std::min(end, kTalkWindowBytes);
    return {.start = end - size, .size = size, .fresh = fresh};
}

TalkPage talk_page(const TalkWindow& window, std::string_view bytes, TalkSource source) {
    return window.forward ? page_forward(window, bytes, source) : page_backward(window, bytes, source);
}

}  // namespace quillet::bridge
