#include "app/launcher/search/ranking.hpp"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <mutex>
#include <ranges>
#include <thread>
#include <tuple>

#include <fmt/format.h>

#include "app/launcher/search/fold.hpp"
#include "base/scope_exit.hpp"
#include "base/text.hpp"
#include "base/utf8.hpp"

namespace quillet::launcher {
namespace {

constexpr std::size_t kMostWorkers = 8;
constexpr std::size_t kChunkNodes = 50'000;
constexpr std::size_t kBatchNodes = 512;

constexpr std::uint32_t kBehindApps = 0x8000;
constexpr std::size_t kDottedPenalty = 40;
constexpr std::size_t kMostLengthPenalty = 255;

constexpr std::uint32_t kDaySeconds = 86'400;
/// Each of these ages, once reached, weighs as much as four more characters.
constexpr std::uint32_t kAgeStepDays[]{1, 7, 30, 180, 730};
constexpr std::uint32_t kAgeStepPenalty = 4;

std::uint32_t key_of(Score score, std::size_t length) {
    return (static_cast<std::uint32_t>(score) << 16) + static_cast<std::uint32_t>(std::min(length, kMostLengthPenalty));
}

inline Candidate rank_node(const IndexNode& node, NodeIndex index, Score score, std::size_t length, std::uint32_t now) {
    const std::uint32_t age = now - std::min(now, node.time);
    std::uint32_t key = kBehindApps + key_of(score, length + kDottedPenalty * node.has(kNodeDotted));
#pragma GCC unroll 5
    for (const std::uint32_t days : kAgeStepDays)
        key += kAgeStepPenalty * (age >= days * kDaySeconds);
    return {key, age, index};
}

/// The best that a node could do, judged without a look at its name, and without a branch.
inline Candidate best_case(const IndexNode& node, NodeIndex index, const SearchQuery& query, std::uint32_t now) {
    // By whether the name begins as a word of the query does, and else whether only its inside is left: past a name's
    // beginning, a symbol starts a word only behind another symbol.
    static constexpr Score kBest[2][2]{{Score::word_starts, Score::inside}, {Score::exact, Score::exact}};
    const Score score = kBest[query.initials[node.initial]][query.has_symbol_word & !node.has(kNodeSymbolPair)];
    return rank_node(node, index, score, node.name_len * !node.has(kNodeUnicode), now);
}

/// The indices that pass, in `kept`, which may be where they come from. It does not branch on the test: the processor
/// cannot guess its outcome, and wrong guesses would be most of a query's time.
template <class Indices, class Test>
std::span<NodeIndex> sieve(const Indices& indices, std::span<NodeIndex> kept, Test passes) {
    std::size_t count = 0;
    for (const NodeIndex index : indices) {
        kept[count] = index;
        count += passes(index);
    }
    return kept.first(count);
}

/// A heap of the best candidates so far, with the worst of them on top.
class BestCandidates {
public:
    /// Keeps only what is better than `bar`.
    explicit BestCandidates(Candidate bar = {.key = UINT32_MAX}) : bar_(bar) {}

    [[nodiscard]] const Candidate& bar() const { return bar_; }

    void keep_best(const Candidate& candidate) {
        if (candidate >= bar_) return;
        if (heap_.size() == kMostResults) {
            std::ranges::pop_heap(heap_);
            heap_.pop_back();
        }
        heap_.push_back(candidate);
        std::ranges::push_heap(heap_);
        if (heap_.size() == kMostResults) bar_ = heap_.front();
    }

    [[nodiscard]] std::vector<Candidate> sorted() && {
        std::ranges::sort_heap(heap_);
        return std::move(heap_);
    }

private:
    Candidate bar_;
    std::vector<Candidate> heap_;
};

bool is_wanted(const IndexNode& node, const SearchQuery& query) {
    if (node.has(kNodeRemoved)) return false;
    if (node.has(kNodeFolder)) return query.folders;
    return node.has(kNodeImage) ? query.images : query.files;
}

std::string_view kind_of(const IndexNode& node) {
    if (node.has(kNodeFolder)) return "folder";
    return node.has(kNodeImage) ? "image" : "file";
}

/// One query's pass over one table, whose chunks go to whichever thread asks next.
class Scan {
public:
    Scan(const IndexTable& table, const SearchQuery& query, std::uint32_t now)
        : table_(table), query_(query), now_(now), end_(table.size()) {}

    /// Once no chunk is left this touches neither the table nor the query, so it may come after both are gone.
    void work() noexcept {
        std::unique_lock lock(mutex_);
        while (next_ < end_) {
            const std::size_t first = std::exchange(next_, next_ + kChunkNodes);
            BestCandidates own(best_.bar());
            ++busy_;
            lock.unlock();
            search_chunk(first, std::min(first + kChunkNodes, end_), own);
            lock.lock();
            for (const Candidate& candidate : std::move(own).sorted())
                best_.keep_best(candidate);
            if (--busy_ == 0) idle_.notify_all();
        }
    }

    [[nodiscard]] std::vector<Candidate> finish() {
        work();
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return busy_ == 0; });
        return std::move(best_).sorted();
    }

private:
    /// Most nodes fall to their letters. When nearly all have them, as for "e", the bar is soon so high that most fall
    /// to their best case. Either way, few names are read.
    void search_chunk(std::size_t first, std::size_t end, BestCandidates& best) const {
        Matcher matcher(query_);
        const std::span<const IndexNode> nodes = table_.nodes();
        const auto has_letters = [nodes, wanted = query_.letters](NodeIndex index) {
            return may_contain(nodes[index].letters, wanted);
        };
        std::array<NodeIndex, kBatchNodes> batch;
        for (; first < end; first += kBatchNodes) {
            const auto has_chance = [&, bar = best.bar().key, now = now_](NodeIndex index) {
                return best_case(nodes[index], index, query_, now).key <= bar;
            };
            const auto indices = std::views::iota(first, std::min(first + kBatchNodes, end));
            for (const NodeIndex index : sieve(sieve(indices, batch, has_letters), batch, has_chance))
                consider(index, matcher, best);
        }
    }

    void consider(NodeIndex index, Matcher& matcher, BestCandidates& best) const {
        const IndexNode& node = table_.nodes()[index];
        if (!is_wanted(node, query_)) return;
        if (const auto score = matcher.match_score(table_.node_name(index), !node.has(kNodeUnicode)))
            best.keep_best(rank_node(node, index, *score, matcher.folded_length(), now_));
    }

    const IndexTable& table_;
    const SearchQuery& query_;
    const std::uint32_t now_;
    const std::size_t end_;

    std::mutex mutex_;
    std::condition_variable idle_;
    std::size_t next_ = kRootNode + 1;
    int busy_ = 0;
    BestCandidates best_;
};

std::vector<Candidate> best_nodes(const IndexTable& table, const SearchQuery& query, std::uint32_t now,
                                  const Helpers& helpers) {
    const auto scan = std::make_shared<Scan>(table, query, now);
    // Even when posting fails, those who help already must be done before the table is let go.
    ScopeExit on_failure([&] { std::ignore = scan->finish(); });
    for (std::size_t left = std::min(helpers.count, table.size() / kChunkNodes); left > 0; --left)
        helpers.post([scan] { scan->work(); });
    on_failure.dismiss();
    return scan->finish();
}

std::string without_middle(std::span<const std::string_view> names) {
    constexpr std::size_t kMostNames = 3;
    if (names.size() <= kMostNames) return join(names, "\\");
    return fmt::format(R"({}\{}\{}\{})", names.front(), kEllipsis, names[names.size() - 2], names.back());
}

}  // namespace

Helpers pool_helpers(TaskRuntime& runtime) {
    const std::size_t workers = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, kMostWorkers);
    return {workers - 1, [&runtime](Job job) { runtime.post_blocking(std::move(job)); }};
}

std::vector<Found> find_apps(std::span<const AppEntry> apps, const SearchQuery& query) {
    if (query.words.empty() || !query.apps) return {};
    BestCandidates best;
    Matcher matcher(query);
    for (std::uint32_t index = 0; index < apps.size(); ++index) {
        if (const auto score = matcher.match_score(apps[index].name)) {
            best.keep_best({key_of(*score, matcher.folded_length()), 0, index});
        }
    }
    std::vector<Found> found;
    for (const Candidate& rank : std::move(best).sorted())
        found.push_back({rank, apps[rank.index].name, "app", {true, apps[rank.index].id}});
    return found;
}

std::vector<Found> find_entries(const IndexTable& table, const Path& root, const SearchQuery& query,
                                std::uint32_t now_seconds, const Helpers& helpers) {
    if (query.words.empty() || !(query.files || query.folders || query.images)) return {};
    std::vector<Found> found;
    for (const Candidate& rank : best_nodes(table, query, now_seconds, helpers)) {
        const Path path = root / table.node_path(rank.index);
        found.push_back(
            {rank, lossy_utf8(table.node_name(rank.index)), kind_of(table.nodes()[rank.index]), {false, path.text()}});
    }
    return found;
}

void merge_found(std::vector<Found>& best, std::vector<Found> more) {
    std::ranges::move(more, std::back_inserter(best));
    std::ranges::sort(best, {}, [](const Found& found) { return std::tie(found.rank, found.name); });
    if (best.size() > kMostResults) best.resize(kMostResults);
}

std::string place_text(const Path& path, const Path& home) {
    const std::optional<Path> parent = path.parent();
    if (!parent) return {};
    const std::vector<std::string_view> names = parent->components();
    const std::vector<std::string_view> home_names = home.components();
    const auto [below, unmatched] = std::ranges::mismatch(names, home_names);
    if (!home.name().empty() && unmatched == home_names.end()) {
        return below == names.end() ? std::string(home.name()) : without_middle({below, names.end()});
    }
    const std::vector<std::string_view> parts = split(trim_ascii(parent->text(), "\\"), '\\');
    return parts.size() == 1 ? fmt::format("{}\\", parts.front()) : without_middle(parts);
}

}  // namespace quillet::launcher
