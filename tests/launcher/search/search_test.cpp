#include "app/launcher/search/search.hpp"

#include <gmock/gmock.h>

#include "app/platform/files.hpp"
#include "base/wide.hpp"
#include "tests/support/fake_page.hpp"
#include "tests/support/temp_folder.hpp"

namespace quillet::launcher {
namespace {

using namespace std::chrono_literals;
using Rows = std::vector<std::string>;

class SearchTest : public testing::Test {
protected:
    SearchTest() { search.register_commands(page.commands); }

    void turn(const char* setting) { search.settings_saved({}, {.search = setting}); }

    Json query(const char* text) { return page.call("search_query", {{"text", text}, {"kind", "all"}}); }

    /// Asks until the index is ready and gives these rows, and answers with the first one's id.
    Json expect_rows(const char* text, const Rows& expected) {
        for (const SteadyTime deadline = clock.steady() + 60s;; std::this_thread::sleep_for(20ms)) {
            Json reply = query(text);
            Rows rows;
            for (const Json& row : reply["rows"]) {
                const auto field = [&](const char* key) { return row[key].get<std::string>(); };
                rows.push_back(fmt::format("{} {} in {}", field("kind"), field("name"), field("place")));
            }
            if ((rows != expected || reply["ready"] != true) && clock.steady() < deadline) continue;
            EXPECT_EQ(rows, expected);
            return {{"id", reply["rows"][0]["id"]}};
        }
    }

    test::TempFolder home;
    SystemClock clock;
    test::FakePage page;
    Search search{{[this] { return std::vector{home.path()}; },
                   [] {
                       return std::vector<AppEntry>{{"Reporter", "r"}};
                   }},
                  home.folders(),
                  clock,
                  page.runtime,
                  page.log};
};

TEST_F(SearchTest, RanksRealFilesAndSkipsBuildFolders) {
    for (const char* path : {R"(docs\Report.docx)", R"(docs\myreport.png)", R"(docs\old reports\İstanbul.pdf)",
                             R"(app\Cargo.toml)", R"(app\target\report.o)", R"(app\node_modules\report.js)"}) {
        home.write(path, "");
    }
    ASSERT_TRUE(SetFileAttributesW(widen(home.write(R"(docs\.report)", "").text()).c_str(), FILE_ATTRIBUTE_HIDDEN));
    turn("on");

    expect_rows("report", {"file Report.docx in docs", "app Reporter in ", "folder old reports in docs",
                           "image myreport.png in docs"});
    expect_rows("istanbul", {R"(file İstanbul.pdf in docs\old reports)"});
    EXPECT_EQ(query(" "), (Json{{"rows", Json::array()}, {"ready", true}, {"count", 8}}));
}

TEST_F(SearchTest, FollowsAFileWhoseFolderIsRenamed) {
    turn("on");
    expect_rows("notes", {});

    home.write(R"(drafts\notes.md)", "");
    expect_rows("notes", {"file notes.md in drafts"});
    ASSERT_TRUE(rename_file(home / "drafts", home / "final", IfExists::fail));
    const Json notes = expect_rows("notes", {"file notes.md in final"});
    ASSERT_TRUE(remove_tree(home / "final"));
    expect_rows("notes", {});

    EXPECT_EQ(page.call("search_open", notes), false);
    EXPECT_EQ(page.call("search_show", notes), false);
}

TEST_F(SearchTest, SwitchingOffForgetsEveryResult) {
    home.write(R"(a\notes.txt)", "");
    const Json off{{"rows", Json::array()}, {"ready", false}, {"count", 0}};
    turn("");
    EXPECT_EQ(query("notes"), off);

    turn("on");
    const Json before = expect_rows("notes", {"file notes.txt in a"});
    turn("on");
    EXPECT_EQ(expect_rows("notes", {"file notes.txt in a"}), before);

    turn("off");
    EXPECT_EQ(query("notes"), off);
    turn("on");
    EXPECT_NE(expect_rows("notes", {"file notes.txt in a"}), before);
    EXPECT_EQ(page.call("search_icon", before), nullptr);
    EXPECT_EQ(page.call("search_open", before), false);
}

}  // namespace
}  // namespace quillet::launcher
