/*
 * Keeps the running lines in step with the phones that should have one, and connects them to the
 * page and the notices. A change in the phone store leads to sync_lines, which stops the lines of
 * phones that are gone and starts one for each new phone. The page's remote_ready does the same,
 * then repeats which phones are here. The lines share one relay finder and one gate for asks. The
 * map is used under its lock, but find and remote_ready take shared pointers out of it, so a line
 * survives its removal while someone still uses it.
 */
#include "app/phone/line/live_lines.hpp"

#include <thread>

#include "app/platform/environment.hpp"
#include "app/platform/power.hpp"
#include "base/encoding.hpp"

namespace quillet::phone {
namespace {

using namespace std::chrono_literals;

/// Lets the reply reach the phone before the network goes down.
constexpr auto kSleepDelay = 1500ms;

bool can_sleep() {
    return sleep_kind() != SleepKind::none;
}

void go_to_sleep(Log& log, const std::function<bool()>& still_allowed) {
    std::this_thread::sleep_for(kSleepDelay);
    // Asked after the wait, so a right that is withdrawn within those 1.5 seconds still prevents
    // the sleep.
    if (!still_allowed()) return log.write_log("system: no sleep: the phone may no longer ask for it");
    log.write_log("system: going to sleep, the phone asked");
    if (const Result<void> slept = sleep_now(); !slept) log.write_log("system: no sleep: {}", slept.error().text);
}

ComputerControl this_computer(TaskRuntime& runtime, Log& log) {
    const auto sleep = [&runtime, &log](std::function<bool()> still_allowed) {
        // True means only that the sleep was posted. If it fails later, only the log tells.
        if (!can_sleep()) return false;
        runtime.post_blocking([&log, still_allowed = std::move(still_allowed)] { go_to_sleep(log, still_allowed); });
        return true;
    };
    return {.lock = lock_workstation, .sleep = sleep};
}

/// The secret's bytes by phone id, for the phones that should have a line.
std::map<std::string, std::string> line_secrets(const std::vector<Phone>& phones) {
    std::map<std::string, std::string> secrets;
    for (const Phone& phone : phones) {
        std::optional<std::string> secret = b64url_decode(phone.secret);
        // A phone without the app, or with a secret that does not decode, gets no entry, so
        // sync_lines treats it like a removed one.
        if (phone.app && secret) secrets.emplace(phone.id, *std::move(secret));
    }
    return secrets;
}

}  // namespace

LiveLines::LiveLines(const Needs& needs)
    : needs_(needs),
      relays_(needs.service_host, needs.https, env_var, needs.clock),
      asks_(needs.phones, this_computer(needs.runtime, needs.log), needs.events, needs.log) {
    // Both callbacks hold a bare `this`, so the object must live as long as the store can call
    // them.
    needs.phones.on_change([this] { sync_lines(); });
    needs.phones.on_recovery([this] { needs_.runtime.post_blocking([this] { sync_lines(); }); });
}

void LiveLines::register_commands(CommandTable& table) {
    table.on_main("remote_ready", [this] { remote_ready(); });
    // On the main thread, so that the app gets the page's values in their order.
    table.on_main("remote_say", [this](const Args& args) {
        const std::shared_ptr<Line> line = find(args.text("phone"));
        const Json& what = args.value("what");
        return line && line->say(what);
    });
    table.on_main("remote_about", [] {
        return Json{{"name", env_var("COMPUTERNAME").value_or(std::string())}, {"canSleep", can_sleep()}};
    });
}

LineState LiveLines::state() {
    return {
        .line_here =
            [this](std::string_view phone_id) {
                const std::shared_ptr<Line> line = find(phone_id);
                return line && line->presence().here();
            },
        .app_has_seen =
            [this](std::string_view phone_id, std::string_view request_id) {
                const std::shared_ptr<Line> line = find(phone_id);
                return line && line->presence().has_seen(request_id);
            },
    };
}

void LiveLines::sync_lines() {
    const auto lines = lines_.lock();
    // Read under the lock, or of two changes at once the older list might be applied last.
    const auto secrets = line_secrets(needs_.phones.load_phones());
    // Stopped before it is erased, since erasing drops only the map's pointer and another holder
    // could keep the line alive.
    for (const auto& [id, line] : *lines) {
        if (!secrets.contains(id)) line->stop();
    }
    std::erase_if(*lines, [&](const auto& entry) { return !secrets.contains(entry.first); });

    const Line::Needs shared{relays_, asks_, needs_.clock, needs_.events, needs_.log};
    for (const auto& [id, secret] : secrets) {
        // An id that has a line is left alone, so a repeated sync interrupts nothing. With lines a
        // and b and secrets for b and c, a is stopped and erased, b runs on and c is started.
        if (!lines->contains(id)) lines->emplace(id, std::make_shared<Line>(shared, id, secret)).first->second->start();
    }
}

void LiveLines::remote_ready() {
    sync_lines();
    // Walks a copy, so the map's lock is not held while the page is told.
    for (const auto& [id, line] : lines_.copy())
        line->presence().tell_if_here();
}

std::shared_ptr<Line> LiveLines::find(std::string_view phone_id) {
    const auto lines = lines_.lock();
    const auto found = lines->find(phone_id);
    return found == lines->end() ? nullptr : found->second;
}

}  // namespace quillet::phone
