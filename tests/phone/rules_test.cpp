/*
 * Feeds fixed bytes, names, push services and times into pairing, joining and the ask list, and
 * compares what comes out. Most joins come from one helper that fills in a good secret and an app,
 * so a test spoils just the part it is about. Time is passed in as a number, so fifteen minutes of
 * polling run without waiting.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/phone/notices/ask_list.hpp"
#include "app/phone/pairing/join.hpp"
#include "base/encoding.hpp"

namespace quillet::phone {
namespace {

using namespace ::testing;

TEST(PairingCode, DiscardsTheBytesThatWouldSkewIt) {
    // The byte goes up before it is handed out, so the first is 232, and after 255 comes 0.
    std::uint8_t byte = 231;
    EXPECT_EQ(with_dashes(draw_pairing_code([&] { return ++byte; })), "RSTV-WXYZ-2345-6789");
}

Join join_of(std::string name) {
    return {.name = std::move(name), .secret = b64url_encode(std::string(32, 's')), .app = App{" o\ns"}};
}

TEST(Join, NamesAreCleaned) {
    // The limit counts characters, not bytes: 39 letters and one ş make 40 characters in 41 bytes.
    // A name with nothing left becomes Phone.
    const std::pair<std::string, std::string> cases[] = {
        {" Ayşe\u0085'nin\n ", "Ayşe'nin"},
        {" \t\u00A0\x7F", "Phone"},
        {"\r\n" + std::string(39, 'a') + "şş", std::string(39, 'a') + "ş"},
    };
    for (const auto& [given, kept] : cases)
        EXPECT_EQ(admit(join_of(given), "id", 0).value().name, kept);
    EXPECT_EQ(admit(join_of("a"), "id", 0).value().app, App{" os"});
}

TEST(Join, NeedsASecretAndAWayToBeReached) {
    Join join = join_of("a");
    join.push = Push{.endpoint = "https://evil.example/"};
    EXPECT_EQ(admit(join, "id", 0).error().text, "its push service is not a known one");
    join.push.reset();
    join.app.reset();
    EXPECT_EQ(admit(join, "id", 0).error().text, "its push service is not a known one");
    // The join still has no way to be reached, so this error shows that the secret is checked
    // first.
    join.secret = b64url_encode(std::string(33, 's'));
    EXPECT_EQ(admit(join, "id", 0).error().text, "its secret is not one");
}

TEST(AskList, TriesAndPollsLessOftenAsTimePasses) {
    const auto at = [](int second) { return SteadyTime(std::chrono::seconds(second)); };
    AskList list;
    list.add({.request_id = "untaken"}, at(0));
    list.add({.request_id = "taken"}, at(0));
    list.mark_sent("taken", at(0));

    std::vector<int> tries;
    std::vector<int> polls;
    for (int second = 0; second <= 920; ++second) {
        // Another step of 15 seconds would put a try at 50, but the second argument is false from
        // 40 on. Polls go on regardless.
        const AskWork work = list.take_work(at(second), second < 40);
        if (!work.attempts.empty()) tries.push_back(second);
        // Polls come 2 seconds apart up to 180, then 5 up to 900, then 10; the windows keep the
        // seconds around those changes.
        if (work.poll && (second < 5 || (second > 176 && second < 191) || second > 890)) polls.push_back(second);
    }
    EXPECT_THAT(tries, ElementsAre(0, 1, 2, 3, 4, 5, 20, 35));
    EXPECT_THAT(polls, ElementsAre(2, 4, 178, 180, 185, 190, 895, 900, 910, 920));
}

}  // namespace
}  // namespace quillet::phone
