/*
 * Runs the share commands through a fake page against a store that the fixture plays itself. A
 * share puts the file on the shelf, asks share_make for a link and leaves that link in the
 * clipboard. Each request gets the next number as its id, so the listed ids tell which uploads
 * made links. Tests advance the clock by hand to reach a link's last day.
 */
#include "app/phone/share/share_links.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/platform/clipboard.hpp"
#include "tests/support/fake_page.hpp"
#include "tests/support/manual_clock.hpp"
#include "tests/support/temp_folder.hpp"

namespace quillet::phone {
namespace {

using namespace ::testing;
using namespace std::chrono_literals;

struct Sharing : Test {
    Sharing() { links.register_commands(page.commands); }

    Result<HttpsResponse> serve(const HttpsRequest&) {
        // Counted before a forced reply is returned, so refused uploads use up a number too.
        ++requests;
        if (forced) return *forced;
        const auto three_days_on = clock.now_ms() / 1000 + 3 * 86'400;
        return HttpsResponse{200, write_json(Json{{"id", fmt::format("{:016}", requests)}, {"ends", three_days_on}})};
    }

    /// The error, or nothing.
    std::string share(const Path& path) {
        return page.error_of("share_make", {{"id", shelf.shelf_add({&path, 1})[0]}});
    }

    /// Each link by the number of the request that made it.
    std::vector<int> listed() {
        std::vector<int> numbers;
        for (const Json& link : page.call("share_list"))
            numbers.push_back(std::stoi(std::string(text_at(link, "id"))));
        return numbers;
    }

    static std::string copied() { return open_clipboard_retry().value().read_text().value(); }

    int requests = 0;
    std::optional<Result<HttpsResponse>> forced;
    // The order matters: the shelf and the links take the folder, clock and page declared above
    // them, and are destroyed before them.
    test::TempFolder folder;
    ManualClock clock;
    test::FakePage page;
    shelf::ShelfStore shelf{folder.folders(), folder / "temp", clock, page.log};
    ShareLinks links{{"service", folder / "config", std::bind_front(&Sharing::serve, this), shelf, clock, page.log}};
    const Path picture = folder.write("a.PNG", "picture");
    const Json first = {{"id", "0000000000000001"}};
};

TEST_F(Sharing, ALinkIsReusedUntilItsLastDayOrTheFileChanges) {
    EXPECT_EQ(share(picture), "");
    const std::string link = copied();
    // Overwrites the clipboard, so finding the link there again proves that the second share
    // copied it.
    ASSERT_TRUE(copy_text_task("something else"));
    // The link ends at 72 hours. At 47 it has 25 left and is reused; at 48 it has just 24, and a
    // new upload is made.
    clock.advance(47h);
    EXPECT_EQ(share(picture), "");
    EXPECT_EQ(copied(), link);

    clock.advance(1h);
    EXPECT_EQ(share(picture), "");
    EXPECT_EQ(share(folder.write("a.PNG", "edited picture")), "");
    EXPECT_THAT(listed(), ElementsAre(3, 2, 1));
    EXPECT_EQ(page.call("share_copy", first), true);
    EXPECT_EQ(copied(), link);

    // Now 72 hours have passed, the very end of link 1; link 2, made at 48, lasts until 120.
    clock.advance(24h);
    EXPECT_THAT(listed(), ElementsAre(3, 2));
    EXPECT_EQ(page.call("share_copy", first), false);
}

TEST_F(Sharing, OnlyPicturesOfUpToTenMebibytesAreUploaded) {
    EXPECT_EQ(share(folder.write("a.txt", "text")), "failed");
    EXPECT_EQ(share(folder.write("a.bmp", "no bitmap")), "failed");
    EXPECT_EQ(share(folder.write("b.jpg", std::string(kMostSharedBytes + 1, 'x'))), "size");
    EXPECT_EQ(requests, 0);
    // These bytes are no real JPEG, yet they pass, unlike the text in a.bmp.
    EXPECT_EQ(share(folder.write("b.jpg", std::string(kMostSharedBytes, 'x'))), "");
}

TEST_F(Sharing, ARefusalOrAnOddReceiptMakesNoLink) {
    const std::pair<Result<HttpsResponse>, std::string> cases[] = {
        {HttpsResponse{413}, "size"},
        {HttpsResponse{429}, "many"},
        {HttpsResponse{507}, "many"},
        {HttpsResponse{500}, "failed"},
        {fail("offline"), "failed"},
        {HttpsResponse{200, R"({"id":"123456789012345","ends":9999999999})"}, "failed"},
        {HttpsResponse{200, R"({"id":"1234567890&id=45","ends":9999999999})"}, "failed"},
        {HttpsResponse{200, R"({"id":"1234567890123456","ends":-1})"}, "failed"},
    };
    // The picture stays the same, so a link wrongly kept from one reply would be reused, and the
    // next share would return no error.
    for (const auto& [reply, error] : cases) {
        forced.emplace(reply);
        EXPECT_EQ(share(picture), error) << requests;
    }
    const std::string odd = "share: the store said something else";
    EXPECT_THAT(page.log.lines(), ElementsAre("share: the store said 500", "share: offline", odd, odd, odd));
    EXPECT_THAT(listed(), IsEmpty());
}

TEST_F(Sharing, ALinkIsForgottenOnlyOnceItsPictureIsGone) {
    ASSERT_EQ(share(picture), "");
    forced.emplace(HttpsResponse{403});
    EXPECT_EQ(page.call("share_delete", first), false);
    EXPECT_THAT(page.log.lines(), ElementsAre("share: the store said 403 to a delete"));
    EXPECT_THAT(listed(), ElementsAre(1));

    // 404 means the picture is already gone, so the link can go too. After 403 it may still be up,
    // and the link stays for another attempt.
    forced.emplace(HttpsResponse{404});
    EXPECT_EQ(page.call("share_delete", first), true);
    EXPECT_THAT(listed(), IsEmpty());
}

}  // namespace
}  // namespace quillet::phone
