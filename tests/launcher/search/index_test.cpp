/*
 * Tests how the search index is filled by a walk and kept up to date by change records. Single
 * rules are checked with small trees made by hand. The last test lets `Mischief` change a tree at
 * random and demands that a table which followed the records equals one freshly walked.
 */
#include <random>

#include <gmock/gmock.h>

#include "app/launcher/search/changes.hpp"
#include "app/launcher/search/index_rules.hpp"
#include "app/launcher/search/ranking.hpp"
#include "tests/launcher/search/made_up_tree.hpp"

namespace quillet::launcher {
namespace {

using testing::UnorderedElementsAre;
using enum ChangeRecord::Action;

TEST(Walk, LeavesOutWhatNobodyLooksFor) {
    MadeUpTree tree;
    // A path without a closing backslash is a file, so the root's node_modules and rust\target
    // stay. Windows loses its contents only at the root. CACHEDIR.TAG must match in case, while
    // POM.XML need not for the target folder beside it to be left out.
    for (const char* path : {R"(Windows\notepad.exe)", R"(a\Windows\kept)", R"(a\NODE_MODULES\x)", R"(node_modules)",
                             R"(cache\CACHEDIR.TAG)", R"(cache\x)", R"(b\cachedir.tag)", R"(b\target\kept)",
                             R"(java\POM.XML)", R"(java\target\x)", R"(rust\Cargo.toml)", R"(rust\target)"}) {
        tree.create(path);
    }
    tree.create("hidden", {.is_hidden = true});
    tree.create(R"(junction\)", {.is_link = true});
    // A placeholder folder is listed itself, but its contents are not.
    tree.create(R"(cloud\)", {.is_placeholder = true});
    tree.create(R"(cloud\x)");

    SharedTable table;
    walk_root(table, tree, kRootNode, unlimited);

    EXPECT_THAT(paths_in(table), UnorderedElementsAre(R"(Windows\)", R"(a\)", R"(a\Windows\)", R"(a\Windows\kept)",
                                                      "node_modules", R"(cache\)", R"(b\)", R"(b\cachedir.tag)",
                                                      R"(b\target\)", R"(b\target\kept)", R"(java\)", R"(java\POM.XML)",
                                                      R"(rust\)", R"(rust\Cargo.toml)", R"(rust\target)", R"(cloud\)"));
}

TEST(IndexEntry, KnowsPicturesAndClampsTimes) {
    EXPECT_EQ(index_entry({"photo.JPG"}, false)->flags, kNodeImage);
    // Nothing stands before the extension, so this is a name and not a picture.
    EXPECT_EQ(index_entry({".png"}, false)->flags, 0);
    EXPECT_EQ(index_entry({.name = "a", .changed_ticks = 1}, false)->time, 0u);
    // The ticks are 100 nanoseconds long and start in 1601. This value lies 50'000'000 ticks after
    // the start of 1970, which makes 5 seconds; earlier times become 0 and later ones stop at the
    // 32-bit maximum.
    EXPECT_EQ(index_entry({.name = "a", .changed_ticks = 116'444'736'050'000'000}, false)->time, 5u);
    EXPECT_EQ(index_entry({.name = "a", .changed_ticks = ~0ull}, false)->time, 4'294'967'295u);
}

TEST(Changes, FollowShortNamesAndRefreshTimesOnceAMinute) {
    MadeUpTree tree;
    SharedTable table;
    tree.create("Résumé 2024.pdf");
    // Windows may report a file by its short name, but the index must hold the long one.
    tree.short_names["RSUM20~1.PDF"] = "Résumé 2024.pdf";
    apply_change(table, tree, {added, "RSUM20~1.PDF"}, 0, unlimited);
    ASSERT_THAT(paths_in(table), UnorderedElementsAre("Résumé 2024.pdf"));

    // A time is replaced once it is more than 60 seconds old: 1060 leaves 1000 in place, 1061
    // replaces it, and a clock that went back to 5 changes nothing.
    for (const auto& [now, expected] : {std::pair(1000u, 1000u), {1060, 1000}, {1061, 1061}, {5, 1061}}) {
        apply_change(table, tree, {modified, "RÉSUMÉ 2024.PDF"}, now, unlimited);
        EXPECT_EQ(table.own().nodes()[1].time, expected);
    }
}

TEST(Changes, CompactOnceMuchIsRemoved) {
    MadeUpTree tree;
    tree.create(R"(small\kept)");
    for (int i = 0; i < 9'999; ++i)
        tree.create(fmt::format(R"(big\{})", i));
    tree.create("last");
    SharedTable table;
    walk_root(table, tree, kRootNode, unlimited);

    // The folder big and its 9'999 files leave 10'000 removed entries, which is not yet enough to
    // compact. One more is, and the count drops to 0.
    for (const auto& [path, left] : {std::pair("big", 10'000u), {"last", 0}}) {
        apply_change(table, tree, {removed, path}, 0, unlimited);
        compact_if_worthwhile(table);
        EXPECT_EQ(table.own().removed(), left);
    }
    EXPECT_THAT(paths_in(table), UnorderedElementsAre(R"(small\)", R"(small\kept)"));
}

/// Changes a tree at random, with names that meet each other and every rule of the index.
class Mischief {
public:
    explicit Mischief(unsigned seed) : random_(seed) {}

    bool one_in(unsigned times) { return random_() % times == 0; }

    // Makes one random change: a removal, a creation or a renaming. It may also do nothing, when
    // the new name is taken or lies inside the folder to be renamed.
    void change(MadeUpTree& tree) {
        const std::string from = existing(tree, false);
        const std::string folder = existing(tree, true);
        const std::string to = (folder.empty() ? "" : folder + "\\") + kNames[random_() % std::size(kNames)];
        if (!from.empty() && one_in(5)) return tree.remove(from);
        if (from.empty() || !one_in(3)) return tree.create(to + (one_in(2) ? "\\" : ""), {.is_hidden = one_in(12)});
        // Renaming to the same name in another case is allowed, though the name is then found in
        // the tree.
        const bool is_free = !tree.describe(to) || to_lower(to) == to_lower(from);
        if (is_free && !to_lower(to).starts_with(to_lower(from) + "\\")) tree.rename(from, to);
    }

private:
    // Few names, so that they often collide: pairs that differ in case, with accents too, and
    // names the walk has rules for.
    static constexpr const char* kNames[]{
        "a",
        "A",
        "b",
        "c.png",
        "été",
        "ÉTÉ",
        ".dot",
        "src",
        "Windows",
        "node_modules",
        "target",
        "Target",
        "Cargo.toml",
        "pom.xml",
        "CACHEDIR.TAG",
        "cachedir.tag",
    };

    // Goes down from the root, stopping before each level with a chance of one in four. An empty
    // path stands for the root, or for no entry at all.
    std::string existing(MadeUpTree& tree, bool folder) {
        std::string path;
        while (!one_in(4)) {
            std::vector<DiskEntry> entries = tree.list(path);
            if (folder) std::erase_if(entries, [](const DiskEntry& entry) { return !entry.is_folder; });
            if (entries.empty()) break;
            path += (path.empty() ? "" : "\\") + entries[random_() % entries.size()].name;
        }
        return path;
    }

    std::mt19937 random_;
};

// Keeps the order of the results, so comparing two lists also compares the ranking.
std::vector<std::uint32_t> keys_for(const SharedTable& table, const char* text) {
    std::vector<std::uint32_t> keys;
    for (const Found& found : find_entries(table.own(), Path("C:\\"), SearchQuery(text, "all"), 0))
        keys.push_back(found.rank.key);
    return keys;
}

TEST(Changes, LeaveWhatANewWalkWouldFind) {
    // The seeds are fixed, so a failure can be repeated from the seed and round in its trace.
    for (unsigned seed = 1; seed <= 60; ++seed) {
        Mischief mischief(seed);
        MadeUpTree tree;
        SharedTable followed;
        for (int round = 0; round < 25; ++round) {
            do {
                mischief.change(tree);
            } while (!mischief.one_in(5));
            // The disk goes on changing while its records are applied.
            for (auto records = tree.take_records(); !records.empty(); records = tree.take_records()) {
                for (const ChangeRecord& record : records) {
                    apply_change(followed, tree, record, 0, unlimited);
                    // The remaining records now describe a disk that has moved on. The new change
                    // leaves records of its own, which the outer loop fetches until there are
                    // none.
                    if (mischief.one_in(5)) mischief.change(tree);
                }
            }
            // Compacting at any moment must not change what is found or how later records apply.
            if (mischief.one_in(8)) followed.replace(followed.own().compact_table());

            SharedTable walked;
            walk_root(walked, tree, kRootNode, unlimited);
            SCOPED_TRACE(fmt::format("seed {}, round {}", seed, round));
            ASSERT_EQ(paths_in(followed), paths_in(walked));
            ASSERT_EQ(followed.own().live_entries(), walked.own().live_entries());
            ASSERT_EQ(keys_for(followed, "t"), keys_for(walked, "t"));
        }
    }
}

}  // namespace
}  // namespace quillet::launcher
