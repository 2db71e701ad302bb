/*
 * Gives `suggest_commands` the text of a package.json and a set of file names, and compares the
 * suggestions, joined into one line, with the expected ones.
 */
#include "app/launcher/commands/suggestions.hpp"

#include <set>

#include <gmock/gmock.h>

#include "base/text.hpp"

namespace quillet::launcher {
namespace {

TEST(Suggestions, FollowTheProjectsFiles) {
    // With two lock files pnpm goes before yarn. The scripts dev, test and build come first, the
    // others in the file's order. Names with blanks, shell signs, a leading dash or 41 characters
    // are left out.
    const struct {
        // Broken text or a list of scripts gives no script commands, but the other files still
        // count.
        std::string_view package_json;
        std::set<std::string_view> files;
        std::string_view expected;
    } cases[] = {
        {R"({"scripts":{"build":0,"zip":0,"dev":0,"preview":0,"test":0}})",
         {"pnpm-lock.yaml", "yarn.lock"},
         "pnpm dev|pnpm test|pnpm build|pnpm zip|pnpm preview"},
        {"\xEF\xBB\xBF\xEF\xBB\xBF{\"scripts\":{\"dev\":0}}", {"bun.lock"}, "bun run dev"},
        {R"({"scripts":{"a&calc":0,"a b":0,"-x":0,"":0,"ş":0,"build:e2e.ci":0,
                        "a2345678901234567890123456789012345678901":0}})",
         {},
         "npm run build:e2e.ci"},
        {R"({"scripts":["dev"]})", {"docker-compose.yml", "compose.yaml"}, "docker compose up"},
        {"{broken", {"go.mod", ".git"}, "go run .|go test ./...|git pull"},
        {R"({"scripts":{"a":0,"b":0,"c":0,"d":0,"e":0,"f":0,"g":0,"h":0}})",
         {"yarn.lock", "Cargo.toml", ".git"},
         "yarn a|yarn b|yarn c|yarn d|yarn e|yarn f|yarn g|yarn h|cargo run|git pull"},
    };
    for (const auto& project : cases) {
        const auto has = [&](std::string_view name) { return project.files.contains(name); };
        EXPECT_EQ(join(suggest_commands(project.package_json, has), "|"), project.expected);
    }
}

}  // namespace
}  // namespace quillet::launcher
