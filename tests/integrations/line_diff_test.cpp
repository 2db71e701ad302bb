/*
 * Checks `line_diff` against diffs written by hand, first for hidden lines and then for line ends,
 * and finally against the simpler `table_diff` for every pair of different short texts.
 */
#include "app/integrations/line_diff.hpp"

#include <gtest/gtest.h>

#include "base/text.hpp"
#include "tests/integrations/table_diff.hpp"

namespace quillet::integrations {
namespace {

TEST(LineDiff, ShowsThreeLinesAroundEachChange) {
    EXPECT_EQ(line_diff("a\nb", "a\nb"), "");
    // The carriage return belongs to its line, so a changed line end shows as a change.
    EXPECT_EQ(line_diff("a\r\n-b", "a\n-b"), "- a\r\n+ a\n  -b\n");
    EXPECT_EQ(line_diff("x\n1\n2\n3\n4\n5\n6\ny", "1\n2\n3\n4\n5\n6"), "- x\n  1\n  2\n  3\n  4\n  5\n  6\n- y\n");
    // Three lines are kept on either side of a change. Six lines between two changes are thus all
    // shown, while of seven the middle one, 4, is hidden.
    EXPECT_EQ(line_diff("x\n1\n2\n3\n4\n5\n6\n7\ny", "1\n2\n3\n4\n5\n6\n7"),
              "- x\n  1\n  2\n  3\n  …\n  5\n  6\n  7\n- y\n");
    EXPECT_EQ(line_diff("1\n2\n3\n4\n5\n6\n7\n8\n9\n0", "1\n2\n3\n4\n5\nx\n6\n7\n8\n9\n0"),
              "  …\n  3\n  4\n  5\n+ x\n  6\n  7\n  8\n  …\n");
}

TEST(LineDiff, ShowsOnlyTheLinesThatAreThere) {
    // A line feed ends a line, and starts another only where something follows it.
    struct Case {
        std::string_view before, after, diff;
    };
    const Case cases[] = {
        {"", "a\nb", "+ a\n+ b\n"},
        {"", "a\n", "+ a\n"},
        {"a\nb\n", "", "- a\n- b\n"},
        {"a\nb\n", "a\nb", ""},
        {"", "", ""},
        {"\n", "", "- \n"},
        {"", "\n", "+ \n"},
        {"a\n", "a\n\n", "  a\n+ \n"},
        {"a\n\nb\n", "a\nb", "  a\n- \n  b\n"},
    };
    for (const Case& test : cases)
        EXPECT_EQ(line_diff(test.before, test.after), test.diff) << test.before << "\nto\n" << test.after;
}

TEST(LineDiff, BreaksEveryTieAsAFullTableDoes) {
    // Every text of up to four lines out of three: too short for any line to be hidden.
    std::vector<std::string> texts{"a", "b", "c"};
    // Goes by index because the vector grows meanwhile. It ends at the first text of four lines,
    // with 3 + 9 + 27 + 81 = 120 texts.
    for (std::size_t i = 0; split(texts[i], '\n').size() < 4; ++i) {
        for (const char* line : {"\na", "\nb", "\nc"})
            texts.push_back(texts[i] + line);
    }
    for (const std::string& before : texts) {
        for (const std::string& after : texts) {
            // For equal texts `line_diff` is empty, while the table would list every line.
            if (before == after) continue;
            ASSERT_EQ(line_diff(before, after), test::table_diff(before, after)) << before << "\nto\n" << after;
        }
    }
}

}  // namespace
}  // namespace quillet::integrations
