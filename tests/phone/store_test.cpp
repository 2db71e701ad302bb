/*
 * Checks that paired phones survive in phones.dat through replacement, locked or damaged files and
 * changes from several threads. The fixture keeps one store open, while further calls to open()
 * make new stores over the same folder, so what those report comes from disk and not from the
 * first store's memory. The stores share one event recorder and one log.
 */
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/phone/store/phones.hpp"
#include "app/platform/crypto.hpp"
#include "tests/support/recording.hpp"
#include "tests/support/temp_folder.hpp"

namespace quillet::phone {
namespace {

using namespace ::testing;

Phone phone_named(std::string id, std::optional<std::string> endpoint = std::nullopt) {
    Phone phone;
    phone.id = phone.name = std::move(id);
    phone.secret = "the-secret";
    if (endpoint) phone.push = Push{*endpoint, "p256dh", "auth", "the-private-key", "x", "y"};
    return phone;
}

std::vector<std::string> ids_in(Phones&& phones) {
    std::vector<std::string> ids;
    for (const Phone& phone : phones.load_phones())
        ids.push_back(phone.id);
    return ids;
}

struct PhoneStore : Test {
    Phones open() { return Phones(folder.path(), events, log); }

    test::TempFolder folder;
    test::RecordingLog log;
    test::RecordingEvents events;
    // Has to come last, since open() uses the folder, the events and the log.
    Phones phones = open();
};

TEST_F(PhoneStore, APhoneThatPairsAgainReplacesItsRecordAndNoSecretLeaves) {
    int changes = 0;
    phones.on_change([&] { ++changes; });
    for (const Phone& phone :
         {phone_named("a"), phone_named("b"), phone_named("c", "one"), phone_named("a"), phone_named("d", "one")})
        ASSERT_TRUE(phones.add_phone(phone));

    // The second a moves behind b, and d pushes out c because both have the endpoint "one".
    EXPECT_THAT(ids_in(open()), ElementsAre("b", "a", "d"));
    EXPECT_EQ(open().find("d"), phone_named("d", "one"));
    EXPECT_EQ(changes, 5);
    EXPECT_EQ(events.payloads("phones-changed").back(), phones.phones_view());
    for (const std::string& outside : {folder.read("phones.dat"), write_json(phones.phones_view())})
        EXPECT_THAT(outside, Not(AnyOf(HasSubstr("the-secret"), HasSubstr("the-private-key"))));
}

TEST_F(PhoneStore, AFileThatCannotBeReadJustNowLosesNoPhone) {
    ASSERT_TRUE(open().add_phone(phone_named("a")));
    int recoveries = 0;
    phones.on_recovery([&] { ++recoveries; });
    {
        // While this handle is held the file cannot be read. The empty answer must not pass for an
        // empty list, or adding b would overwrite a.
        const UniqueHandle scanner = folder.lock("phones.dat");
        EXPECT_THAT(phones.load_phones(), IsEmpty());
        EXPECT_FALSE(phones.add_phone(phone_named("b")));
    }
    EXPECT_TRUE(phones.find("a"));
    EXPECT_EQ(recoveries, 1);
    // One event is from the other store's add of a, the second from the recovery; the refused add
    // of b sent none.
    EXPECT_THAT(events.payloads("phones-changed"), ElementsAre(SizeIs(1), SizeIs(1)));
    ASSERT_TRUE(phones.add_phone(phone_named("c")));
    EXPECT_THAT(ids_in(open()), ElementsAre("a", "c"));
}

TEST_F(PhoneStore, AChangeThatCannotBeWrittenDoesNotCount) {
    ASSERT_TRUE(phones.add_phone(phone_named("a")));
    const UniqueHandle scanner = folder.lock("phones.dat");
    EXPECT_FALSE(phones.forget_phone("a"));
    // The file is still locked, so this answer comes from memory, where the phone must have
    // stayed.
    EXPECT_TRUE(phones.find("a"));
    EXPECT_THAT(events.payloads("phones-changed"), SizeIs(1));
}

TEST_F(PhoneStore, ADamagedFileReadsAsNoPhonesAndIsKeptWhenReplaced) {
    // The second record has an id and nothing else. One such record makes the whole list
    // unreadable, a included.
    const Json one_bad_record = Json::array({phone_named("a"), {{"id", "b"}}});
    for (const std::string& bytes : {std::string("not sealed"), *seal_for_user(write_json(one_bad_record))}) {
        folder.write("phones.dat", bytes);
        EXPECT_THAT(phones.load_phones(), IsEmpty());
    }
    EXPECT_THAT(log.lines(), IsEmpty());
    ASSERT_TRUE(phones.add_phone(phone_named("c")));
    EXPECT_THAT(ids_in(open()), ElementsAre("c"));
    // Two damaged files leave one copy: reading changes nothing on disk, and the damaged bytes are
    // set aside when a phone is added.
    EXPECT_THAT(folder.names(), ElementsAre("phones.dat", StartsWith("phones.dat.corrupt-")));
}

TEST_F(PhoneStore, ChangesAtTheSameTimeBringBackNoPhoneAndNoRight) {
    constexpr int kPhones = 8;
    for (int number = 0; number < kPhones; ++number)
        ASSERT_TRUE(phones.add_phone(phone_named(std::to_string(number))));
    {
        // The threads are joined at the closing brace, before the file is read.
        std::vector<std::jthread> threads;
        for (int number = 0; number < kPhones; ++number) {
            threads.emplace_back([&, number, id = std::to_string(number)] {
                EXPECT_TRUE(number % 2 ? phones.forget_phone(id) : phones.set_may(id, {.answer = false}));
                // A phone with an odd number is already forgotten here. The call still returns
                // true but must not write the phone back.
                EXPECT_TRUE(phones.set_wants(id, {.done = true}));
            });
        }
    }
    EXPECT_THAT(ids_in(open()), ElementsAre("0", "2", "4", "6"));
    EXPECT_THAT(open().load_phones(), Each(Field(&Phone::may, May{.answer = false})));
    EXPECT_EQ(events.payloads("phones-changed").back(), phones.phones_view());
}

}  // namespace
}  // namespace quillet::phone
