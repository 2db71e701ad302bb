#include "app/launcher/search/search.hpp"

#include "app/launcher/search/actions.hpp"
#include "app/launcher/search/search_state.hpp"
#include "app/platform/shell_launch.hpp"
#include "base/utf8.hpp"

namespace quillet::launcher {
namespace {

Result<std::vector<AppEntry>> read_apps() {
    ASSIGN_OR_RETURN(std::vector<InstalledApp> items, installed_apps());
    std::vector<AppEntry> apps;
    for (InstalledApp& item : items)
        apps.push_back({std::move(item.name), std::move(item.id)});
    return apps;
}

}  // namespace

SearchSources this_computer() {
    return {fixed_drives, read_apps};
}

void Search::register_commands(CommandTable& table) {
    table.on_pool("search_query", [this](const Args& args) {
        const std::string& text = args.text("text");
        return search_files(text, args.text("kind"));
    });
    table.on_pool(
        "search_open", [this](const Args& args) { return act_on(args.text("id"), open_result); }, Json(false));
    table.on_pool(
        "search_show", [this](const Args& args) { return act_on(args.text("id"), show_result); }, Json(false));
    table.on_pool(
        "search_icon", [this](const Args& args) { return icon_of(args.text("id")); }, Json());
}

void Search::set_search_watch(bool on) {
    if (on == (running_.copy() != nullptr)) return;
    if (on) return running_.set(SearchState::start(sources_.roots(), sources_.apps, last_id_, clock_, log_));

    std::shared_ptr<SearchState> state = std::exchange(*running_.lock(), nullptr);
    state->stop();
    // Letting go waits for threads that may be held up by a slow disk, which the main thread must not do.
    runtime_.post_blocking([state = std::move(state)]() mutable { state.reset(); });
}

Json Search::search_files(std::string_view text, std::string_view kind) const {
    const std::shared_ptr<SearchState> state = running_.copy();
    const SearchAnswer answer = state ? state->find(SearchQuery(text, kind), pool_helpers(runtime_)) : SearchAnswer();
    Json rows = Json::array();
    for (const Found& found : answer.rows) {
        rows.push_back({
            {"id", std::to_string(state->results.remember_result(found.target))},
            {"name", found.name},
            {"kind", found.kind},
            {"place", found.target.is_app ? "" : lossy_utf8(place_text(Path(found.target.text), home_))},
        });
    }
    return {{"rows", std::move(rows)}, {"ready", answer.ready}, {"count", answer.count}};
}

bool Search::act_on(std::string_view id, bool (*action)(const ResultTarget&)) const {
    std::optional<ResultTarget> target;
    if (const auto state = running_.copy()) target = state->results.result_target(id);
    return target && action(*target);
}

Json Search::icon_of(std::string_view id) const {
    const std::shared_ptr<SearchState> state = running_.copy();
    const auto target = state ? state->results.result_target(id) : std::nullopt;
    const auto url = target ? result_icon(*target, state->icons) : std::nullopt;
    return url ? Json(*url) : Json();
}

}  // namespace quillet::launcher
