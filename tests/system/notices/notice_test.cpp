/*
 * Checks the rules that decide which toasts become notices, how they are worded, when the user is
 * busy and which window belongs to an app. Times are passed in as milliseconds, so no test waits.
 */
#include "app/system/notices/notice.hpp"

#include <gtest/gtest.h>

namespace quillet::system {
namespace {

using Ids = std::vector<NoticeId>;

Notice worded(std::vector<std::string> texts) {
    // A new filter for each call, so that no earlier toast can make this one a repeat.
    return NoticeFilter().take({.texts = std::move(texts)}, 0).value();
}

TEST(NoticeFilter, FindsNewIdsOnlyAfterAFirstLookAndRemembersABoundedNumber) {
    NoticeFilter filter;
    EXPECT_EQ(filter.new_ids({5, 6}), Ids{});
    // 6 is known from the first look, and the new ids come back in ascending order.
    EXPECT_EQ(filter.new_ids({9, 6, 2}), (Ids{2, 9}));
    EXPECT_EQ(filter.new_ids({5}), Ids{});
    filter.start_over();
    EXPECT_EQ(filter.new_ids({1}), Ids{});

    // With 1 from the first look, this makes 5001 ids. The last look finds 1 new again, so the
    // oldest was forgotten.
    for (NoticeId id = 2; id <= 5001; ++id)
        ASSERT_EQ(filter.new_ids({id}), Ids{id});
    EXPECT_EQ(filter.new_ids({1, 5001}), Ids{1});
}

TEST(NoticeFilter, MakesTitleAndTextOfWhatIsNotBlank) {
    const Notice notice = worded({" ", " Ada ", "one", "\u3000", " two"});
    EXPECT_EQ(notice.title, "Ada");
    EXPECT_EQ(notice.text, "one\ntwo");
    EXPECT_EQ(worded({" ", ""}).title, "");

    // 117 characters but 118 bytes. Adding three characters makes 120, which still fits, so the
    // limit counts characters. With one more the title is cut, and the blanks before the ellipsis
    // go too.
    const std::string start = "ş" + std::string(116, 'a');
    EXPECT_EQ(worded({start + "  b"}).title, start + "  b");
    EXPECT_EQ(worded({start + "  bc"}).title, start + "…");
    EXPECT_EQ(worded({"Title", std::string(401, 'a')}).text, std::string(399, 'a') + "…");
}

TEST(NoticeFilter, LeavesOutOwnToastsAndRepeatsWithinHalfAMinute) {
    NoticeFilter filter;
    EXPECT_FALSE(filter.take({.app_id = "App.QUILLET_x!Main"}, 0));
    const Toast toast{.app_id = "Chat", .texts = {"ab", "c"}};
    EXPECT_TRUE(filter.take(toast, 1000));
    EXPECT_TRUE(filter.take({.app_id = "Mail", .texts = {"ab", "c"}}, 1000));
    // Joined, these texts also read "abc", so the comparison must respect where each one ends.
    EXPECT_TRUE(filter.take({.app_id = "Chat", .texts = {"a", "bc"}}, 1000));
    // A clock set back still finds a repeat. Refused repeats do not extend the wait: 31,000 is
    // exactly 30 s after the toast that was taken.
    EXPECT_FALSE(filter.take(toast, 0));
    EXPECT_FALSE(filter.take(toast, 30'999));
    EXPECT_TRUE(filter.take(toast, 31'000));
}

TEST(Notices, TheUserIsBusyOnlyWhenWindowsSaysSo) {
    for (int state = 0; state <= 8; ++state)
        EXPECT_EQ(user_is_busy(state, 0), state != 5 && state != 7) << state;
    EXPECT_TRUE(user_is_busy(5, 1));
    // Either source alone can make the user busy, but two missing answers do not.
    EXPECT_TRUE(user_is_busy(std::nullopt, 2));
    EXPECT_FALSE(user_is_busy(std::nullopt, std::nullopt));
}

TEST(NoticeStore, KeepsTheNewestHundred) {
    NoticeStore store;
    for (NoticeId id = 0; id <= 100; ++id)
        store.add(id, "Chat");
    EXPECT_EQ(store.app_id_of(0), std::nullopt);
    EXPECT_EQ(store.app_id_of(1), "Chat");
    store.add(50, "Mail");
    EXPECT_EQ(store.app_id_of(50), "Mail");
}

TEST(Notices, AWindowIsKnownByItsIdOrElseByItsExecutable) {
    const AppIdentity app{"Vendor.Chat", R"(C:\Şule\chat.exe)"};
    EXPECT_TRUE(window_belongs_to({.app_id = "vendor.CHAT"}, app));
    EXPECT_TRUE(window_belongs_to({.image = R"(c:\şule\CHAT.exe)"}, app));
    // A window's own id decides when it has one, even if the executable is the same.
    EXPECT_FALSE(window_belongs_to({"Vendor.Mail", app.image}, app));
    EXPECT_FALSE(window_belongs_to({.image = ""}, {.app_id = "Vendor.Chat"}));
}

}  // namespace
}  // namespace quillet::system
