/*
 * Converts a paired phone and its parts to and from their stored JSON, and makes the reduced view
 * that leaves out secrets. The readers collect all fields through one RecordReader, whose finish
 * gives the record or the error. It also decides whether two records mean the same phone, and
 * splits a push endpoint into host and path if its host is one of the accepted services.
 */
#include "app/phone/store/phone.hpp"

#include <algorithm>
#include <array>

#include "app/phone/store/record_reader.hpp"
#include "base/text.hpp"

namespace quillet::phone {
namespace {

constexpr std::array<std::string_view, 2> kPushHosts{"fcm.googleapis.com", "updates.push.services.mozilla.com"};
// The leading dot makes these match whole labels: web.push.apple.com fits, notpush.apple.com does
// not.
constexpr std::array<std::string_view, 2> kPushHostEndings{".push.apple.com", ".notify.windows.com"};

bool is_push_host(std::string_view host) {
    // Refuses a port or user name in the host, as ':' and '@' are not among these characters. An
    // empty host passes here but matches no entry below.
    if (!std::ranges::all_of(host, [](char c) { return is_ascii_alnum(c) || c == '-' || c == '.'; })) return false;
    return std::ranges::count(kPushHosts, host) > 0 ||
           std::ranges::any_of(kPushHostEndings, [&](std::string_view ending) { return host.ends_with(ending); });
}

}  // namespace

void to_json(Json& json, const Push& push) {
    json = {{"endpoint", push.endpoint},
            {"p256dh", push.p256dh},
            {"auth", push.auth},
            {"d", push.d},
            {"x", push.x},
            {"y", push.y}};
}

void to_json(Json& json, const App& app) {
    json = {{"os", app.os}};
}

void to_json(Json& json, const May& may) {
    json = {{"answer", may.answer},   {"control", may.control}, {"run", may.run},
            {"notices", may.notices}, {"tell", may.tell},       {"talk", may.talk}};
}

void to_json(Json& json, const Wants& wants) {
    json = {{"asks", wants.asks},       {"done", wants.done}, {"limits", wants.limits},
            {"notices", wants.notices}, {"away", wants.away}, {"live", wants.live}};
}

// Holds the secret and the subscription's private key, so it is for the store; phone_view is the
// form to show. The nested records are written by the to_json overloads above.
void to_json(Json& json, const Phone& phone) {
    json = {{"id", phone.id},       {"name", phone.name},  {"added", phone.added}, {"secret", phone.secret},
            {"push", phone.push},   {"app", phone.app},    {"may", phone.may},     {"wants", phone.wants},
            {"quiet", phone.quiet}, {"shows", phone.shows}};
}

// Says whether there is an app or a subscription without giving their contents. Here live needs
// both sides: a phone that shows live notes but doesn't want them gives false.
Json phone_view(const Phone& phone) {
    return {{"id", phone.id},
            {"name", phone.name},
            {"added", phone.added},
            {"quiet", phone.quiet},
            {"app", phone.app.has_value()},
            {"may", phone.may},
            {"wants", phone.wants},
            {"push", phone.push.has_value()},
            {"live", phone.shows && phone.wants.live}};
}

Result<Push> push_from_value(const Json& value) {
    RecordReader read(value);
    return read.finish(Push{
        .endpoint = read.text("endpoint"),
        .p256dh = read.text("p256dh"),
        .auth = read.text("auth"),
        .d = read.text("d"),
        .x = read.text("x"),
        .y = read.text("y"),
    });
}

Result<App> app_from_value(const Json& value) {
    RecordReader read(value);
    return read.finish(App{.os = read.text("os")});
}

// Reads both stored records and the phone_may command. A record without tell or talk is read as
// not allowing them, so neither is granted unless it is stated.
Result<May> may_from_value(const Json& value) {
    RecordReader read(value);
    return read.finish(May{
        .answer = read.flag("answer"),
        .control = read.flag("control"),
        .run = read.flag("run"),
        .notices = read.flag("notices"),
        .tell = read.flag("tell", false),
        .talk = read.flag("talk", false),
    });
}

Result<Wants> wants_from_value(const Json& value) {
    RecordReader read(value);
    return read.finish(Wants{
        .asks = read.flag("asks"),
        .done = read.flag("done"),
        .limits = read.flag("limits"),
        .notices = read.flag("notices"),
        .away = read.flag("away"),
        .live = read.flag("live", true),
    });
}

Result<Phone> phone_from_value(const Json& value) {
    RecordReader read(value);
    return read.finish(Phone{
        .id = read.text("id"),
        .name = read.text("name"),
        .added = read.number("added"),
        .secret = read.text("secret"),
        .push = read.optional_record("push", push_from_value),
        .app = read.optional_record("app", app_from_value),
        .may = read.record("may", may_from_value),
        .wants = read.record("wants", wants_from_value),
        .quiet = read.flag("quiet", false),
        .shows = read.flag("shows", false),
    });
}

// A phone that pairs again under a new id is still known by its endpoint. Two phones without a
// subscription match by id alone.
bool same_phone(const Phone& one, const Phone& other) {
    return one.id == other.id || (one.push && other.push && one.push->endpoint == other.push->endpoint);
}

std::optional<PushService> push_service_of(std::string_view endpoint) {
    // Without the https prefix the address becomes empty, has no slash and so gives nothing.
    // Otherwise the first slash starts the path and stays in it: HOST/a/b gives HOST and /a/b.
    const std::string_view address = strip_prefix(endpoint, "https://").value_or("");
    const std::size_t slash = address.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    const std::string_view host = address.substr(0, slash);
    const std::string_view path = address.substr(slash);
    // The path goes into the request as it stands, so spaces, line breaks and other characters
    // outside printable ASCII are refused.
    if (!is_push_host(host) || !std::ranges::all_of(path, [](char c) { return c >= '!' && c <= '~'; }))
        return std::nullopt;
    return PushService{std::string(host), std::string(path)};
}

}  // namespace quillet::phone
