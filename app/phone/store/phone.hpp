// What is known of a paired phone. The default values are those of a phone that has just been paired.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/json.hpp"

namespace quillet::phone {

/// A Web Push subscription, and the key pair that signs for it. The phone makes both. All but the endpoint is
/// base64url.
struct Push {
    std::string endpoint;
    std::string p256dh;
    std::string auth;
    std::string d;
    std::string x;
    std::string y;

    bool operator==(const Push&) const = default;
};

/// The phone runs the app, which can hold a live line, and not just the web page.
struct App {
    std::string os;

    bool operator==(const App&) const = default;
};

/// What a phone's app may do on this computer.
struct May {
    bool answer = true;
    bool control = true;
    bool run = false;
    bool notices = false;
    bool tell = false;
    bool talk = false;

    bool operator==(const May&) const = default;
};

/// What a phone wants to be told.
struct Wants {
    bool asks = true;
    bool done = false;
    bool limits = false;
    bool notices = false;
    /// Only while the user is away from the computer.
    bool away = true;
    bool live = true;

    bool operator==(const Wants&) const = default;
};

struct Phone {
    /// The start of its channel's name.
    std::string id;
    std::string name;
    /// Unix milliseconds.
    std::uint64_t added = 0;
    /// Base64url of the 32 bytes from which all its keys are derived.
    std::string secret;
    std::optional<Push> push;
    std::optional<App> app;
    May may;
    Wants wants;
    /// The last push found its subscription gone.
    bool quiet = false;
    /// Its app can show the live status.
    bool shows = false;

    bool operator==(const Phone&) const = default;
};

void to_json(Json& json, const Push& push);
void to_json(Json& json, const App& app);
void to_json(Json& json, const May& may);
void to_json(Json& json, const Wants& wants);
/// The stored form, with every secret. The page gets `phone_view`.
void to_json(Json& json, const Phone& phone);

[[nodiscard]] Json phone_view(const Phone& phone);

[[nodiscard]] Result<Push> push_from_value(const Json& value);
[[nodiscard]] Result<App> app_from_value(const Json& value);
[[nodiscard]] Result<May> may_from_value(const Json& value);
[[nodiscard]] Result<Wants> wants_from_value(const Json& value);
[[nodiscard]] Result<Phone> phone_from_value(const Json& value);

/// Also true for a phone that pairs anew, with a new secret and its old subscription.
[[nodiscard]] bool same_phone(const Phone& one, const Phone& other);

struct PushService {
    std::string host;
    /// With the query.
    std::string path;

    bool operator==(const PushService&) const = default;
};

/// Nothing unless the endpoint lies at one of the known push services: a phone cannot make this computer post
/// elsewhere.
[[nodiscard]] std::optional<PushService> push_service_of(std::string_view endpoint);

}  // namespace quillet::phone
