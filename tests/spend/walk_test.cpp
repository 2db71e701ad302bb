/*
 * Checks that a walk finds the same files in the same order however many threads share the work.
 * An in-memory tree stands in for the disk, and walk_on turns the result of one walk into plain
 * values that compare as a whole. The walk without helpers is checked in detail first, and then
 * serves as the measure for those with 1, 3 and 7. Since helpers may read the tree at the same
 * time and it has no lock, it must be filled before a walk begins.
 */
#include "app/spend/walk.hpp"

#include <map>
#include <set>
#include <thread>

#include "base/text.hpp"
#include "tests/spend/transcripts.hpp"

namespace quillet::spend {
namespace {

/// Folders to any depth, made by the paths of their files.
class Tree final : public FileSource {
public:
    // The length of the path serves as the size, so files get different sizes without any content.
    void add(const std::string& path, std::uint64_t modified) { files_[path] = {path.size(), modified}; }

    // Derives the folder's direct children from the full paths. For the folder claude,
    // claude\p3\s1.jsonl leaves p3\s1.jsonl, cut at 2, so p3 is listed as a folder;
    // claude\top.jsonl has no further backslash and is listed as a file. The map merges the many
    // files below p3 into one entry. An unknown folder gives an empty list.
    std::vector<Entry> list(const Path& folder) override {
        std::map<std::string, bool> names;
        for (const auto& [path, state] : files_) {
            const auto below = strip_prefix(path, folder.text() + '\\');
            if (!below) continue;
            const std::size_t cut = below->find('\\');
            names[std::string(below->substr(0, cut))] |= cut != below->npos;
        }
        std::vector<Entry> entries;
        for (const auto& [name, is_folder] : names) {
            entries.push_back({name, is_folder});
        }
        return entries;
    }

    std::optional<State> state(const Path& path) override {
        const auto found = files_.find(path.text());
        return found != files_.end() ? std::optional(found->second) : std::nullopt;
    }

    std::unique_ptr<OpenFile> open(const Path&) override { return nullptr; }

private:
    std::map<std::string, State> files_;
};

struct Walked {
    std::vector<std::string> files;  ///< Path, size, time and kind of each, in reading order.
    std::set<std::uint64_t> compressed_keys;

    bool operator==(const Walked&) const = default;
};

Walked walk_on(Tree& tree, std::size_t helpers) {
    const Root roots[] = {{Path("claude")}, {Path("codex"), true}, {Path("archived"), true}, {Path("missing")}};
    std::vector<std::jthread> threads;
    const Found found =
        walk(tree, roots, kNow - 10 * kMsPerDay, {helpers, [&](Job job) { threads.emplace_back(std::move(job)); }});
    // Destroying a jthread joins it, so no helper is still at work on the tree after this.
    threads.clear();
    Walked walked{.compressed_keys = {found.compressed_keys.begin(), found.compressed_keys.end()}};
    for (const FoundFile& file : found.files) {
        EXPECT_EQ(file.key, path_key(file.path));
        // The time is unsigned, so it is cast before the subtraction: a file 29 ms older than kNow
        // shows -29 and not a huge number.
        walked.files.push_back(fmt::format("{} {} {} {}", file.path.text(), file.size,
                                           static_cast<std::int64_t>(file.modified) - kNow, file.codex ? "codex" : ""));
    }
    return walked;
}

// Projects with sessions and their subagents, dated so that many tie, and Codex's folders of days: the walk finds the
// same files in the same order on any number of threads, the oldest first, and no file of another kind or age.
TEST(Walk, FindsTheSameOnAnyNumberOfThreads) {
    Tree tree;
    for (int project = 0; project < 40; ++project) {
        for (int session = 0; session < 3; ++session) {
            const std::string folder = fmt::format(R"(claude\p{}\s{})", project, session);
            // The remainders leave just five different times here and three for the subagents, so
            // many files tie and their order has to be settled by something other than time.
            tree.add(folder + ".jsonl", kNow - (project * 7 + session) % 5);
            tree.add(folder + R"(\subagents\agent-a.jsonl)", kNow - project % 3);
            tree.add(folder + R"(\tool-results\out.txt)", kNow);
        }
    }
    tree.add(R"(claude\p3\gone.jsonl.zst)", kNow);
    tree.add(R"(claude\p4\old.jsonl)", kNow - 11 * kMsPerDay);
    tree.add(R"(claude\top.jsonl)", kNow - 9);
    for (int day = 27; day <= 29; ++day) {
        tree.add(fmt::format(R"(codex\2026\12\{}\rollout-{}.jsonl)", day, day), kNow - day);
    }
    tree.add(R"(archived\rollout-a.jsonl)", kNow - 1);

    const Walked alone = walk_on(tree, 0);
    // Two files for each of 120 sessions, top.jsonl, three days of Codex and one archived file
    // make 245. The text files, the compressed one and the one 11 days old, past the limit of 10,
    // are left out.
    ASSERT_EQ(alone.files.size(), 40 * 3 * 2 + 1 + 3 + 1);
    EXPECT_EQ(alone.files.front(), R"(codex\2026\12\29\rollout-29.jsonl 33 -29 codex)");
    // The subagent's file of this session has the same time and would come later by plain text
    // order, so ties are not settled that way.
    EXPECT_EQ(alone.files.back(), R"(claude\p9\s2.jsonl 18 0 )");
    EXPECT_EQ(alone.compressed_keys, std::set{path_key(Path(R"(claude\p3\gone.jsonl)"))});
    for (const std::size_t helpers : {1, 3, 7}) {
        EXPECT_EQ(walk_on(tree, helpers), alone) << helpers << " helpers";
    }
}

}  // namespace
}  // namespace quillet::spend
