#include "base/path.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/text.hpp"

namespace quillet {
namespace {

TEST(Path, TakesEveryFormApart) {
    const struct {
        std::string_view text;
        bool absolute;
        std::string_view components, parent, name;
    } cases[] = {
        {"", false, "", "none", ""},
        {"a", false, "a", "", "a"},
        {R"(a//b\\)", false, "a|b", "a", "b"},
        {R"(\a)", false, R"(\|a)", R"(\)", "a"},
        {"C:", false, "C:", "none", ""},
        {"C:a", false, "C:|a", "C:", "a"},
        {R"(C:\)", true, R"(C:\)", "none", ""},
        {R"(c:/a\b)", true, "c:/|a|b", "c:/a", "b"},
        {R"(C:\\a)", true, R"(C:\|a)", R"(C:\)", "a"},
        {R"(\\host)", true, R"(\\host)", "none", ""},
        {R"(\\host\share)", true, R"(\\host\share)", "none", ""},
        {"//host/share/a", true, "//host/share/|a", "//host/share/", "a"},
        {R"(\\?\C:\a)", true, R"(\\?\C:\|a)", R"(\\?\C:\)", "a"},
        {R"(\\?\UNC\host\share\a)", true, R"(\\?\UNC\host\share\|a)", R"(\\?\UNC\host\share\)", "a"},
        {R"(\\.\pipe\a)", true, R"(\\.\pipe\|a)", R"(\\.\pipe\)", "a"},
        {R"(\\?)", true, R"(\\?)", "none", ""},
    };
    for (const auto& [text, absolute, components, parent, name] : cases) {
        SCOPED_TRACE(std::string(text));
        const Path path(text);
        EXPECT_EQ(path.is_absolute(), absolute);
        EXPECT_EQ(join(path.components(), "|"), components);
        EXPECT_EQ(path.parent().value_or(Path("none")).text(), parent);
        EXPECT_EQ(path.name(), name);
    }
}

TEST(Path, SplitsANameAtItsLastDot) {
    const std::string_view cases[][3] = {
        {"a.b/c.tar.gz", "c.tar", "gz"}, {"a.b/c", "c", ""}, {".env", ".env", ""}, {"a.", "a", ""}, {"..", "..", ""},
    };
    for (const auto& [text, stem, extension] : cases) {
        EXPECT_EQ(Path(text).stem(), stem);
        EXPECT_EQ(Path(text).extension(), extension);
    }
}

TEST(Path, Joins) {
    const std::string_view cases[][3] = {
        {R"(C:\a)", "b", R"(C:\a\b)"},
        {"C:/a/", "b", "C:/a/b"},
        {"C:", "b", R"(C:\b)"},
        {"", "b", "b"},
        {"a", "", "a"},
        {R"(C:\a)", R"(\b)", R"(C:\b)"},
        {R"(C:\a)", "D:b", "D:b"},
        {R"(C:\a)", "//host/share", "//host/share"},
        {"//host/share/a", "/b", "//host/share/b"},
    };
    for (const auto& [head, tail, joined] : cases) {
        EXPECT_EQ((Path(head) / tail).text(), joined);
    }
}

}  // namespace
}  // namespace quillet
