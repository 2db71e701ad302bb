#include "base/command_line.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace quillet {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using Words = std::vector<std::string>;

TEST(CommandLine, QuotesAsTheRuntimeReads) {
    const std::pair<const char*, const char*> cases[] = {
        {R"(C:\plain\)", R"(C:\plain\)"}, {"", R"("")"}, {"a\tb", "\"a\tb\""}, {R"(C:\my dir\)", R"("C:\my dir\\")"},
        {R"(a\"b)", R"("a\\\"b")"},
    };
    for (const auto& [argument, quoted] : cases) {
        EXPECT_EQ(quote_argument(argument), quoted);
    }
}

TEST(CommandLine, EveryShortArgumentComesBackWhole) {
    Words arguments{""};
    for (std::size_t i = 0; arguments[i].size() < 5; ++i) {
        for (const char c : {'a', ' ', '"', '\\'}) {
            arguments.push_back(arguments[i] + c);
        }
    }
    const auto line = build_command_line(R"(C:\my tools\x.exe)", arguments);
    arguments.insert(arguments.begin(), R"(C:\my tools\x.exe)");
    EXPECT_EQ(split_command_line(line.value()), arguments);
}

TEST(CommandLine, SplitsWhatOthersWrite) {
    EXPECT_THAT(split_command_line(R"(C:\"a b"\x.exe  "say ""hi""" a"b c"d "open )"),
                ElementsAre(R"(C:\a b\x.exe)", R"(say "hi")", "ab cd", "open "));
    EXPECT_THAT(split_search_path(R"(C:\a;"C:\b;c";;D:\)"), ElementsAre(R"(C:\a)", R"(C:\b;c)", "", R"(D:\)"));
}

TEST(CommandLine, LeavesABatchFileNothingToInterpret) {
    const std::pair<const char*, const char*> cases[] = {
        {"app-server", "app-server"},
        {R"(C:\w\a&calc)", R"("C:\w\a&calc")"},
        {R"(a"&calc)", R"("a""&calc")"},
        {"%OS%", R"("%%cd:~,%OS%%cd:~,%")"},
        {R"(C:\)", R"("C:\\")"},
        {"a;b", R"("a;b")"},
        {"", R"("")"},
    };
    for (const auto& [argument, quoted] : cases) {
        EXPECT_EQ(build_batch_command_line("cmd.exe", "a&b.cmd", Words{argument}).value(),
                  R"("cmd.exe" /d /e:on /v:off /s /c ""a&b.cmd" )"s + quoted + '"');
    }
}

TEST(CommandLine, RefusesWhatCannotBeQuoted) {
    EXPECT_FALSE(build_command_line("a\" \"b.exe", {}));
    EXPECT_FALSE(build_command_line("a.exe", Words{"a\0b"s}));
    EXPECT_FALSE(build_batch_command_line("cmd.exe", "a.cmd", Words{"a\ncalc"}));
}

}  // namespace
}  // namespace quillet
