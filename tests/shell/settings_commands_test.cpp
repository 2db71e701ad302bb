/*
 * Sends save_settings through a fake page and follows the outcome to the stored settings, the
 * event, the translator and another feature. Follower records the edge before and after, which
 * shows that a feature receives both states.
 */
#include "app/shell/settings_commands.hpp"

#include <gmock/gmock.h>

#include "tests/support/fake_page.hpp"

namespace quillet::shell {
namespace {

struct Follower : Feature {
    void settings_saved(const Settings& before, const Settings& now) override {
        edges.push_back(before.edge + " to " + now.edge);
    }

    std::vector<std::string> edges;
};

TEST(SaveSettings, ReachesEveryFeatureButNeverSwitchesAntigravityApprovals) {
    test::FakePage page;
    Translator translator;
    FeatureList features;
    // SettingsCommands gets the list it is itself added to, so it also reaches Follower, which
    // joins later.
    features.add<SettingsCommands>(page.settings, translator, features);
    const Follower& follower = features.add<Follower>();
    features.register_commands(page.commands);

    page.call("save_settings", {{"settings", {{"edge", "left"}, {"language", "tr"}, {"agyApprovalsEnabled", true}}}});
    // One member of the wrong type refuses the whole save: the edge stays left, and neither event
    // nor follower hears of it.
    EXPECT_THAT(page.error_of("save_settings", {{"settings", {{"edge", "right"}, {"spot", "middle"}}}}),
                testing::StartsWith("invalid args `settings` for command `save_settings`: "));

    const Settings expected{.language = "tr", .edge = "left"};
    EXPECT_EQ(page.settings.get(), expected);
    EXPECT_THAT(page.events.payloads("settings-changed"), testing::ElementsAre(Json(expected)));
    EXPECT_THAT(follower.edges, testing::ElementsAre("top to left"));
    EXPECT_EQ(translator.ui_language(), "tr");
}

}  // namespace
}  // namespace quillet::shell
