#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "app/core/feature.hpp"
#include "app/core/folders.hpp"
#include "app/launcher/search/app_list.hpp"
#include "base/clock.hpp"
#include "base/guarded.hpp"

namespace quillet::launcher {

class SearchState;

/// Where names come from.
struct SearchSources {
    /// Asked each time the search is switched on.
    std::function<std::vector<Path>()> roots;
    AppList::Reader apps;
};

/// The internal disks, and the apps of the Start menu.
[[nodiscard]] SearchSources this_computer();

/// Finds apps, files and folders by name, from an index that exists only in memory and only while the setting is on.
class Search final : public Feature {
public:
    Search(SearchSources sources, const Folders& folders, const Clock& clock, TaskRuntime& runtime, Log& log)
        : sources_(std::move(sources)), home_(folders.home_dir()), clock_(clock), runtime_(runtime), log_(log) {}

    void register_commands(CommandTable& table) override;
    void start(const Settings& settings) override { set_search_watch(settings.search == "on"); }
    void settings_saved(const Settings&, const Settings& now) override { start(now); }

private:
    void set_search_watch(bool on);
    [[nodiscard]] Json search_files(std::string_view text, std::string_view kind) const;
    [[nodiscard]] bool act_on(std::string_view id, bool (*action)(const ResultTarget&)) const;
    [[nodiscard]] Json icon_of(std::string_view id) const;

    SearchSources sources_;
    Path home_;
    const Clock& clock_;
    TaskRuntime& runtime_;
    Log& log_;
    std::atomic<std::uint64_t> last_id_ = 0;
    /// Null while the search is off. A command holds on to it for as long as it runs.
    Guarded<std::shared_ptr<SearchState>> running_;
};

}  // namespace quillet::launcher
