#include <vector>

#include "app/integrations/agents.hpp"
#include "app/integrations/claude_settings.hpp"
#include "app/integrations/plugins.hpp"
#include "base/fatal.hpp"
#include "base/json.hpp"
#include "base/utf8.hpp"
#include "tests/fuzz/fuzz.hpp"

namespace quillet {
namespace {

using namespace integrations;

const Translator kEnglish;
const Folders kProfile([](std::string_view name) {
    return name == "USERPROFILE" ? std::optional<std::string>(R"(C:\Users\O'Brien $x)") : std::nullopt;
});

struct Integration {
    std::string_view name;
    Editor install;
    Editor remove;
};

std::vector<Integration> hook_files() {
    const Path helper = kProfile.hook_exe_path();
    std::vector<Integration> all{
        {"claude", claude_hooks_editor(helper, true, kEnglish), claude_hooks_editor(helper, false, kEnglish)}};
    for (const Agent& agent : all_agents()) {
        if (takes_plugin(agent.kind)) continue;
        all.push_back({agent.id, plan_agent(agent, true, kProfile, kEnglish).front().editor,
                       plan_agent(agent, false, kProfile, kEnglish).front().editor});
    }
    return all;
}

/// The object that the file will hold, or null when the file is to go.
Json after(const Editor& editor, const Content& content) {
    const Content next = editor(content).value().next;
    return next ? read_json(*next).value() : Json();
}

/// The keys that an agent wants in its file once it has been connected, and that stay there. Copilot's file is one of
/// our own making, whose version is ours to set.
void forget_added_keys(Json& edited, const Json& original, std::string_view integration) {
    for (const char* key : {"version", "schema_version"}) {
        if (edited.is_object() && (!original.contains(key) || integration == "copilot")) edited.erase(key);
    }
}

}  // namespace

/// Whatever the user's file holds, connecting twice is connecting once, and connecting and then disconnecting leaves
/// what disconnecting alone would leave: nothing of the user's is touched by the round.
void fuzz_one(std::string_view input) {
    static const std::vector<Integration> integrations = hook_files();
    const Content content{std::string(input)};
    const Json original = read_json(without_bom(input)).value_or(Json::object());
    for (const auto& [name, install, remove] : integrations) {
        const Result<EditResult> installed = install(content);
        if (!installed) continue;
        const Content once = installed->next;
        ensure(once && install(once).value().next == once, "a second connection changes the file");

        const Result<EditResult> removed = remove(content);
        ensure(removed.has_value(), "a file that can be connected cannot be disconnected");
        Json round = after(remove, once);
        Json alone = after(remove, content);
        forget_added_keys(round, original, name);
        forget_added_keys(alone, original, name);
        ensure(round == alone, "connecting and disconnecting changes what is not ours");
    }

    const Path helper = kProfile.hook_exe_path();
    const Result<EditResult> relayed = status_line_editor(helper, true, std::nullopt, kEnglish)(content);
    if (!relayed || has_own_status_line(original)) return;
    const std::optional<Json> previous =
        original.contains("statusLine") ? std::optional(original.at("statusLine")) : std::nullopt;
    const Json restored = after(status_line_editor(helper, false, previous, kEnglish), relayed->next);
    ensure(restored == original, "the user's status line does not come back as it was");
}

}  // namespace quillet
