/*
 * Checks for a newer version from two sides, the update thread and the page's command, both
 * through `check_update`. That leaves its finding in `latest_offer_`, and `update_install` takes
 * the offer from there, so nothing can be installed before a check has found something. The two
 * commands run on pool threads and may overlap, hence the guard around the offer and the atomic
 * flag.
 */
#include "app/shell/update/updates.hpp"

#include "app/platform/crypto.hpp"
#include "app/platform/files.hpp"
#include "app/shell/update/installer.hpp"
#include "base/encoding.hpp"
#include "base/scope_exit.hpp"

namespace quillet::shell {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t kLongestLetterBytes = 65'536;
constexpr auto kFirstTurnAfter = 60s;
constexpr auto kBetweenTurns = 1h;
constexpr auto kBetweenSuccesses = 24h;

}  // namespace

void Updates::register_commands(CommandTable& table) {
    table.on_pool("update_check", [this] { return check_update(); });
    table.on_pool("update_install", [this] { return update_install(); });
}

void Updates::start(const Settings&) {
    if (needs_.is_installed_copy())
        thread_.emplace(needs_.log, "update", std::bind_front(&Updates::update_thread, this));
}

// Clears what an earlier update left behind, before the first wait. The loop ends when `pause`
// returns false.
void Updates::update_thread(Wakeup& wakeup) {
    std::ignore = remove_tree(needs_.update_temp_dir);
    for (auto time = kFirstTurnAfter; wakeup.pause(time); time = kBetweenTurns)
        check_if_due();
}

void Updates::check_if_due() {
    const WallTime now = needs_.clock.wall();
    // A clock that was set back would make the difference negative, and so hold off checks until
    // it caught up. The middle test lets the check go ahead instead.
    if (last_success_ && now >= *last_success_ && now - *last_success_ < kBetweenSuccesses) return;
    if (!needs_.settings.get().updates) return;

    const Result<std::optional<Offer>> offer = check_update();
    if (!offer) return needs_.log.write_log("update: {}", offer.error().text);
    // Set only on success, so a failed check is tried again an hour later rather than a day later.
    last_success_ = needs_.clock.wall();
    if (*offer) needs_.events.emit_to_island("update", **offer);
}

Result<std::string> Updates::update_get(const std::string& path, std::size_t max_bytes) const {
    const std::string host(needs_.build.service_host);
    ASSIGN_OR_RETURN(HttpsResponse response,
                     needs_.https({.method = "GET", .host = host, .path = path, .max_bytes = max_bytes}));
    if (response.status != 200) return fail(fmt::format("{}{}: {}", host, path, response.status));
    return std::move(response.body);
}

Result<std::optional<Offer>> Updates::check_update() {
    ASSIGN_OR_RETURN(const std::string letter, update_get("/download/latest.json", kLongestLetterBytes));
    const std::string key = hex_decode(needs_.build.update_key_hex).value_or("");
    ASSIGN_OR_RETURN(const Offer offer, read_letter(letter, std::bind_front(ed25519_verify, key)));

    const bool is_newer = version_numbers(offer.version) > version_numbers(needs_.build.version);
    const std::optional<Offer> newer = is_newer ? std::optional(offer) : std::nullopt;
    // Also set when nothing is newer, which clears an earlier offer. A check that fails returns
    // before this and leaves the earlier one in place.
    latest_offer_.set(newer);
    return newer;
}

Result<void> Updates::update_install() {
    const std::optional<Offer> offer = latest_offer_.copy();
    if (!offer) return fail("there is nothing to install");
    if (!needs_.is_installed_copy()) return fail("this copy is not an installed one");
    // Tests and sets in one step, so of two simultaneous requests only one goes on. The guard
    // below comes after it, or the refused request would clear the flag of the one at work.
    if (update_in_progress_.exchange(true)) return fail("an update is on its way");
    const ScopeExit done([this] { update_in_progress_ = false; });

    ASSIGN_OR_RETURN(const std::string download, update_get("/download/" + offer->file, offer->size));
    RETURN_IF_ERROR(start_installer(*offer, download, needs_.update_temp_dir));
    needs_.log.write_log("update: {} makes way for {}", needs_.build.version, offer->version);
    needs_.quit();
    return {};
}

}  // namespace quillet::shell
