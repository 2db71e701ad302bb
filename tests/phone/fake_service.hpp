#pragma once

#include <deque>
#include <map>

#include <gtest/gtest.h>

#include "app/phone/push/courier.hpp"
#include "base/encoding.hpp"
#include "tests/support/fake_page.hpp"
#include "tests/support/manual_clock.hpp"
#include "tests/support/temp_folder.hpp"

namespace quillet::phone {

/// The mailbox and a push service in memory, for tests on one thread.
class FakeService {
public:
    /// Runs before each request to the mailbox is served, and may answer in its place.
    std::function<std::optional<HttpsResponse>(const Json& request)> intercept;
    /// The answers to the next pushes; after them, 201.
    std::deque<HttpsResponse> push_replies;
    /// The path of every push so far.
    std::vector<std::string> pushes;

    [[nodiscard]] Https https() {
        return [this](const HttpsRequest& request) {
            return request.path == "/api/box.php" ? serve_mailbox(*read_json(request.body)) : serve_push(request);
        };
    }

    /// As the phone.
    void put(const PhoneKeys& keys, const std::string& slot, const Json& value) {
        channels_[keys.channel][slot] = seal_item(keys.to_pc, slot, value);
    }

    /// As the phone: the first item under the prefix, or null.
    Json take(const PhoneKeys& keys, std::string_view prefix) {
        const Json items = remove(keys.channel, prefix);
        if (items.empty()) return nullptr;
        return mailbox_open(keys.to_phone, items.begin().key(), items.front()).value();
    }

private:
    HttpsResponse serve_mailbox(const Json& request) {
        if (const auto reply = intercept ? intercept(request) : std::nullopt) return *reply;
        const std::string channel(text_at(request, "c"));
        const std::string slot(text_at(request, "slot"));
        if (request["do"] == "take") return {200, write_json(Json{{"items", remove(channel, slot)}})};
        channels_[channel][slot] = text_at(request, "data");
        return {200, "{}"};
    }

    HttpsResponse serve_push(const HttpsRequest& request) {
        pushes.push_back(request.path);
        if (push_replies.empty()) return {201, ""};
        const HttpsResponse reply = push_replies.front();
        push_replies.pop_front();
        return reply;
    }

    Json remove(const std::string& channel, std::string_view prefix) {
        Json items = Json::object();
        for (const auto& [slot, item] : channels_[channel]) {
            if (slot.starts_with(prefix)) items[slot] = item;
        }
        std::erase_if(channels_[channel], [&](const auto& entry) { return items.contains(entry.first); });
        return items;
    }

    std::map<std::string, std::map<std::string, std::string>> channels_;
};

/// A subscription at "/<name>". The keys are the sender's of RFC 8291's example, as any valid ones will do.
inline Push subscription(std::string_view name) {
    const std::string d = "yfWPiYE-n46HLnH0KqZOF1fJJU3MYrct3AELtAQ-oRw";
    const std::string point = P256Key::from_scalar(*b64url_decode(d))->public_key();
    return {
        .endpoint = fmt::format("https://fcm.googleapis.com/{}", name),
        .p256dh = b64url_encode(point),
        .auth = "BTBZMqHH6r4Tts7J_aSIgg",
        .d = d,
        .x = b64url_encode(point.substr(1, 32)),
        .y = b64url_encode(point.substr(33)),
    };
}

/// A store, a mailbox and a courier on a `FakeService`, with time that passes only when told to.
struct PhoneTest : ::testing::Test {
    /// Stores a phone that was paired long ago, with its name for an id.
    Phone add(
        const std::string& name, const std::function<void(Phone&)>& edit = [](Phone&) {}) {
        Phone phone{.id = name, .name = name, .secret = b64url_encode(sha256(name)), .push = subscription(name)};
        edit(phone);
        EXPECT_TRUE(phones.add_phone(phone));
        return phone;
    }

    static void with_app(Phone& phone) { phone.app = App{"os"}; }
    static PhoneKeys keys(const Phone& phone) { return keys_of_secret(phone.secret); }

    test::TempFolder folder;
    test::FakePage page;
    ManualClock clock;
    FakeService service;
    Phones phones{folder.path(), page.events, page.log};
    Mailbox mailbox{"service.example", service.https()};
    WebPush push{"service.example", service.https(), clock};
    Courier courier{
        {phones, mailbox, push, clock, [this](std::chrono::seconds time) { clock.advance(time); }, page.log}};
};

}  // namespace quillet::phone
