/*
 * Reads phone records and push addresses from text and checks both sides of each rule: what is
 * filled in or accepted, and what is refused and with which words.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/phone/store/phone.hpp"

namespace quillet::phone {
namespace {

using ::testing::HasSubstr;

TEST(PhoneRecord, AnOlderRecordGetsTheDefaultsAndIsWrittenWhole) {
    const Result<Phone> phone =
        phone_from_value(*read_json(R"({"secret":"s","added":5,"name":"n","id":"i","later":1})"));
    ASSERT_TRUE(phone);
    EXPECT_EQ(write_json(Json(*phone)),
              R"({"id":"i","name":"n","added":5,"secret":"s","push":null,"app":null,)"
              R"("may":{"answer":true,"control":true,"run":false,"notices":false,"tell":false,"talk":false},)"
              R"("wants":{"asks":true,"done":false,"limits":false,"notices":false,"away":true,"live":true},)"
              R"("quiet":false,"shows":false})");
    // Wishes may also be a plain list, read by position. This one has five values, so the sixth,
    // live, takes its default of true.
    EXPECT_EQ(wants_from_value(*read_json("[false,true,false,true,false]")),
              (Wants{false, true, false, true, false, true}));
}

TEST(PhoneRecord, AFaultNamesItsField) {
    // Defaults stand in for a whole missing part, not for half of one: without `may` a record is
    // fine, but a `may` that has only `answer` is refused. A fault inside a part is prefixed with
    // the part's name.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"id":"i","name":"n","added":5})", "missing field `secret`"},
        {R"({"id":"i","name":"n","added":-5,"secret":"s"})", "`added`"},
        {R"({"id":"i","name":"n","added":5,"secret":"s","may":{"answer":true}})", "`may`: missing field `control`"},
        {R"({"id":"i","name":"n","added":5,"secret":"s","app":{"os":1}})", "`app`: `os`"},
        {R"({"id":"i","name":"n","added":5,"secret":"s","quiet":"no"})", "`quiet`"},
        {R"("a phone")", "expected an object"},
    };
    for (const auto& [text, fault] : cases) {
        const Result<Phone> phone = phone_from_value(*read_json(text));
        ASSERT_FALSE(phone) << text;
        EXPECT_THAT(phone.error().text, HasSubstr(fault));
    }
}

TEST(PushService, OnlyTheKnownServicesAreReached) {
    // Path and query are kept as they are; %2b is not decoded.
    EXPECT_EQ(push_service_of("https://db5p.notify.windows.com/w/?token=a%2b"),
              (PushService{"db5p.notify.windows.com", "/w/?token=a%2b"}));
    for (const char* host : {"fcm.googleapis.com", "updates.push.services.mozilla.com", "web.push.apple.com"})
        EXPECT_TRUE(push_service_of(fmt::format("https://{}/", host))) << host;

    // The scheme must be https in small letters and a path must follow the host. Names have to
    // match as a whole or after a dot, so evilpush.apple.com does not pass for a name under
    // push.apple.com. A port, a user part or a fragment is refused, and so are spaces, line breaks
    // and non-ASCII letters; a line break could start a header of its own in the request.
    for (const char* endpoint :
         {"http://fcm.googleapis.com/a", "HTTPS://fcm.googleapis.com/a", "https://fcm.googleapis.com",
          "https://x.fcm.googleapis.com/a", "https://web.push.apple.com.evil.example/a", "https://evilpush.apple.com/a",
          "https://evil.example#.push.apple.com/a", "https://evil.example:1@web.push.apple.com/a",
          "https://fcm.googleapis.com:444/a", "https://fcm.googleapis.com/a b",
          "https://fcm.googleapis.com/a\r\nHost:x", "https://fcm.googleapis.com/ş"}) {
        EXPECT_FALSE(push_service_of(endpoint)) << endpoint;
    }
}

}  // namespace
}  // namespace quillet::phone
