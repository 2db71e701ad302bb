// How long a preview keeps the main thread, where the agents' acknowledgements wait.
#include <tuple>

#include "app/integrations/installer.hpp"
#include "app/platform/files.hpp"
#include "bench/lib/report.hpp"
#include "tests/integrations/table_diff.hpp"
#include "tests/support/temp_folder.hpp"

namespace quillet::bench {
namespace {

constexpr int kLines = 5'000;
constexpr int kRuns = 15;
constexpr double kGoalMs = 50;

std::string long_settings() {
    Json rules = Json::array();
    for (int i = 0; i < kLines; ++i)
        rules.push_back(fmt::format("Bash(npm run task-{}:*)", i));
    const Json group{{"hooks", Json::array({Json{{"type", "command"}, {"command", "lint"}}})}};
    return write_pretty_json({{"hooks", {{"Stop", Json::array({group})}}}, {"permissions", {{"allow", rules}}}});
}

void measure(const char* what, const integrations::Installer& installer, const Path& file, bool install) {
    integrations::ConfigPreview preview;
    const double ms = median_ms(kRuns, [&] { preview = installer.preview_claude_hooks(install).value(); });

    const std::string before = read_file(file).value();
    std::ignore = installer.apply_claude_hooks(install, preview.fingerprint).value();
    const std::string after = read_file(file).value();
    const double table_ms = median_ms(3, [&] { std::ignore = test::table_diff(before, after); });
    report(
        {what, format_ms(ms), format_ms(table_ms) + " for a full table", "under " + format_ms(kGoalMs), ms < kGoalMs});
}

}  // namespace
}  // namespace quillet::bench

int main() {
    using namespace quillet;
    const test::TempFolder home;
    const Path file = home.write(R"(.claude\settings.json)", bench::long_settings());
    const Folders folders = home.folders();
    const Translator translator;
    const integrations::Installer installer(folders, translator);
    bench::measure("Preview of connecting, 5,000 lines", installer, file, true);
    bench::measure("Preview of disconnecting, 5,000 lines", installer, file, false);
}
