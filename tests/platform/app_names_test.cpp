/*
 * Feeds program names, paths and app ids to app_display_name and compares the short names it makes
 * of them.
 */
#include "app/platform/app_names.hpp"

namespace quillet {
namespace {

TEST(AppNames, ShortensExecutablesPathsAndModelIds) {
    // Code.exe alone becomes VS Code, but with its full path just Code. A plain App after the
    // exclamation mark gives way to the package's name, while suite.mail gives Mail.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"Code.exe", "VS Code"},
        {R"(C:\Program Files\Microsoft VS Code\Code.exe)", "Code"},
        {"msedgewebview2.exe", "Edge"},
        {"308046B0AF4A39CB", "Firefox"},
        {"Microsoft.WindowsCalculator_8wekyb3d8bbwe!App", "WindowsCalculator"},
        {"Maker.Suite_8wekyb3d8bbwe!suite.mail", "Mail"},
        {"C:/Tools/my.tool.exe", "Tool"},
        {"notepad.Exe", "Notepad"},
        {"çizim.", "Çizim."},
        {".exe", ""},
        {"", ""},
    };
    for (const auto& [name, shown] : cases)
        EXPECT_EQ(app_display_name(name), shown) << name;
}

}  // namespace
}  // namespace quillet
