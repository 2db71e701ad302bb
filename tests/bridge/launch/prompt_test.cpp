/*
 * Checks the text and the PowerShell command with which a prompt is handed to a command line.
 */
#include "app/bridge/launch/prompt.hpp"

namespace quillet::bridge {
namespace {

TEST(Prompt, IsOneLineThatIsNeitherAnOptionNorACommand) {
    // The line break's two characters become two blanks, one for each.
    EXPECT_EQ(prompt_text("say \"hi\"\r\n& go"), "say 'hi'  & go");
    EXPECT_EQ(prompt_text("--skip-checks"), " --skip-checks");
    EXPECT_EQ(prompt_text("a&calc"), " a&calc");
    EXPECT_EQ(prompt_text("hello"), "hello");
}

TEST(Prompt, TheFilesPathCannotLeaveItsLiteral) {
    // PowerShell takes the curly ’ for a quote too, so it is doubled like the straight one.
    EXPECT_THAT(powershell_prompt_command(Path(R"(C:\O'Neil’s\p.txt)")),
                testing::HasSubstr(R"(Remove-Item -LiteralPath 'C:\O''Neil’’s\p.txt'; &)"));
    EXPECT_EQ(powershell_prompt_command(std::nullopt), "& (Get-Command claude -CommandType Application -TotalCount 1)");
}

}  // namespace
}  // namespace quillet::bridge
