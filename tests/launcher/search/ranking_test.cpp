#include "app/launcher/search/ranking.hpp"

#include <random>

#include <gmock/gmock.h>

#include "app/launcher/search/fold.hpp"
#include "app/launcher/search/index_rules.hpp"
#include "app/launcher/search/results.hpp"

namespace quillet::launcher {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr std::uint32_t kDay = 86'400;
constexpr std::uint32_t kNow = 20'000 * kDay;

NodeIndex add(IndexTable& table, const DiskEntry& disk, std::uint32_t age = 0, NodeIndex parent = kRootNode) {
    IndexEntry entry = index_entry(disk, false).value();
    entry.time = kNow - age;
    return table.add_child(parent, disk.name, entry);
}

std::vector<std::string> names_of(const std::vector<Found>& rows) {
    std::vector<std::string> names;
    for (const Found& row : rows)
        names.push_back(row.name);
    return names;
}

TEST(Fold, DropsCaseAndLatinAccents) {
    EXPECT_EQ(fold_text("@AZ[`az{ @AZ["), "@az[`az{ @az[");
    EXPECT_EQ(fold_text("Crème Brûlée"), "creme brulee");
    EXPECT_EQ(fold_text("İSTANBUL ıŞĞ Łț"), "istanbul isg lt");
    EXPECT_EQ(fold_text("e\u0301 ß ÆЖ \xFF"), "e ß æж \uFFFD");
    std::vector<std::uint8_t> starts;
    find_word_starts("жÉe\u0301F", starts);
    EXPECT_THAT(starts, ElementsAre(1, 0, 1, 0, 1));
    EXPECT_EQ(letter_mask("ac2-ß"), 0x8800'0005u);
}

TEST(Matcher, ScoresByWhereTheWordsSit) {
    using enum Score;
    const struct {
        const char* text;
        const char* name;
        std::optional<Score> score;
    } cases[]{
        {"Report", "report", exact},
        {"Report", "Report.docx", exact},
        {"Report", "report.tar.gz", prefix},
        {"Report", "report-final.pdf", prefix},
        {"Report", "my report.txt", word_starts},
        {"Report", "myreport.txt", inside},
        {"Report", "myreport myReport", word_starts},
        {"Report", "repor", {}},
        {" cv\u00A0 pdf ", "cv-2024.pdf", prefix},
        {"pdf cv", "my cv.pdf", word_starts},
        {"cv df", "cv.pdf", inside},
        {"cv doc", "cv.pdf", {}},
        {"file", "MyHTMLFile", word_starts},
        {"tml", "MyHTMLFile", inside},
        {"name", "file2name", inside},
        {"istanbul", "İstanbul.pdf", exact},
        {"ÉCOLE", "日本 école", word_starts},
        {"ecole", "日本école", inside},
    };
    for (const auto& [text, name, score] : cases) {
        const SearchQuery query(text, "all");
        EXPECT_EQ(Matcher(query).match_score(name), score) << text << " in " << name;
    }
    EXPECT_EQ(SearchQuery(std::string(199, 'a') + "ébc", "all").text, std::string(199, 'a') + "e");
}

TEST(Matcher, FindsAWordAtEveryPlaceOfNamesOfEveryLength) {
    const SearchQuery query("a[b", "all");
    Matcher matcher(query);
    for (std::size_t before = 1; before < 20; ++before) {
        for (std::size_t after = 0; after < 20; ++after) {
            const auto score = [&](std::string word) {
                return matcher.match_score(std::string(before, 'a') + word + std::string(after, 'b'));
            };
            ASSERT_EQ(score("a[B"), Score::inside) << before << ", " << after;
            ASSERT_EQ(score("a[b A[b"), Score::word_starts) << before << ", " << after;
            // The brackets differ as a capital differs from its small letter.
            ASSERT_EQ(score("a{b"), std::nullopt) << before << ", " << after;
        }
    }
}

TEST(Ranking, PutsAppsShortAndRecentNamesFirstAndHonoursTheKind) {
    IndexTable table;
    add(table, {"plan-dotted"}, 0, add(table, {.name = ".config", .is_folder = true}));
    add(table, {"plan-a"}, 2 * kDay);
    add(table, {"plan-bbbb"}, 60);
    add(table, {"plan-cccc"});
    add(table, {"plan-dddddd"});
    add(table, {"my plan.png"});
    add(table, {.name = "Plan", .is_folder = true}, 900 * kDay);
    table.remove_node(add(table, {"plan"}));
    const AppEntry apps[]{{"Planner with a long name", "planner"}, {"Paint", "paint"}};
    const auto find = [&](const char* text, const char* kind) {
        const SearchQuery query(text, kind);
        std::vector<Found> rows = find_apps(apps, query);
        merge_found(rows, find_entries(table, Path("C:\\"), query, kNow));
        return names_of(rows);
    };

    EXPECT_THAT(find("plan", "all"), ElementsAre("Plan", "Planner with a long name", "plan-cccc", "plan-bbbb", "plan-a",
                                                 "plan-dddddd", "plan-dotted", "my plan.png"));
    EXPECT_THAT(find("plan", "apps"), ElementsAre("Planner with a long name"));
    EXPECT_THAT(find("plan", "folders"), ElementsAre("Plan"));
    EXPECT_THAT(find("plan", "images"), ElementsAre("my plan.png"));
    EXPECT_THAT(find("my", "files"), ElementsAre("my plan.png"));
    EXPECT_THAT(find("plan", "everything"), IsEmpty());
    EXPECT_THAT(find(" \u0301 ", "all"), IsEmpty());
}

TEST(Ranking, ShortCutsAndThreadsLoseNoResult) {
    constexpr const char* kPieces[]{"a", "B", "é", "e\u0301\u0301\u0301", "-", " ", "c", "ж", "E", "d"};
    std::mt19937 random(1);
    IndexTable table;
    for (int i = 0; i < 51'000; ++i) {
        std::string name;
        for (auto pieces = 2 + random() % 6; pieces > 0; --pieces)
            name += kPieces[random() % std::size(kPieces)];
        add(table, {name}, random() % kDay);
    }
    add(table, {"e"});

    // Every other helper comes only when its query is long over.
    std::vector<std::jthread> prompt;
    std::vector<Job> late;
    const auto post = [&](Job job) {
        if (prompt.size() > late.size()) return late.push_back(std::move(job));
        prompt.emplace_back(std::move(job));
    };
    const Helpers helpers{7, post};
    for (const char* text : {"e", "-", "b a", "-a -b", "жe", "c d e a"}) {
        const SearchQuery query(text, "all");
        Matcher matcher(query);
        std::vector<std::tuple<Score, std::size_t, std::uint32_t, NodeIndex>> all;
        for (NodeIndex index = 1; index < table.size(); ++index) {
            const auto score = matcher.match_score(table.node_name(index));
            if (score) all.emplace_back(*score, matcher.folded_length(), kNow - table.nodes()[index].time, index);
        }
        std::ranges::sort(all);
        const std::vector<Found> found = find_entries(table, Path("C:\\"), query, kNow, helpers);
        ASSERT_EQ(found.size(), std::min(all.size(), kMostResults));
        for (std::size_t i = 0; i < found.size(); ++i)
            ASSERT_EQ(found[i].rank.index, std::get<3>(all[i])) << text << ", row " << i;
    }
    for (Job& job : late)
        job();
}

TEST(PlaceText, IsShortAndRelativeToHome) {
    const std::pair<const char*, const char*> cases[]{
        {R"(C:\Users\ada\x)", "ada"},
        {R"(C:\Users\ada\a\b\c\x)", R"(a\b\c)"},
        {R"(C:\Users\ada\Documents\Work\2024\Q3\x)", R"(Documents\…\2024\Q3)"},
        {R"(C:\Users\adam\x)", R"(C:\Users\adam)"},
        {R"(C:\Users\ada)", R"(C:\Users)"},
        {R"(D:\a\b\c\x)", R"(D:\…\b\c)"},
        {R"(D:\x)", R"(D:\)"},
    };
    for (const auto& [path, place] : cases)
        EXPECT_EQ(place_text(Path(path), Path(R"(C:\Users\ada)")), place);
}

TEST(ResultRing, KeepsTheIdsOfTheLatestThousand) {
    std::atomic<std::uint64_t> last_id = 0;
    ResultRing ring(last_id);
    EXPECT_EQ(ring.remember_result({true, "x"}), 1u);
    EXPECT_EQ(ring.remember_result({false, "x"}), 2u);
    EXPECT_EQ(ring.remember_result({true, "x"}), 1u);
    for (int i = 0; i < 999; ++i)
        std::ignore = ring.remember_result({false, std::to_string(i)});

    EXPECT_EQ(ring.result_target("1"), (ResultTarget{true, "x"}));
    EXPECT_FALSE(ring.result_target("2"));
    EXPECT_FALSE(ring.result_target("1x"));
}

TEST(Icons, AreSharedByTypeUnlessAnEntryHasItsOwn) {
    using enum IconSubject;
    EXPECT_EQ(icon_key(Path(R"(C:\a.PDF)"), file), "type:pdf");
    EXPECT_EQ(icon_key(Path(R"(C:\a.EXE)"), file), R"(file:C:\a.EXE)");
    EXPECT_EQ(icon_key(Path(R"(C:\next.js)"), folder), "folder");
    EXPECT_EQ(icon_key(Path(R"(C:\Music)"), marked_folder), R"(file:C:\Music)");

    IconCache cache;
    for (int i = 0; i <= 300; ++i)
        cache.add(std::to_string(i), "url");
    EXPECT_FALSE(cache.find("0"));
    EXPECT_EQ(cache.find("1"), "url");
}

}  // namespace
}  // namespace quillet::launcher
