/*
 * Drives Updates with a manual clock and a replaceable service function in place of the network.
 * turn_after moves the clock, lets one check come due and counts the requests made; results appear
 * as page events and log lines. The install test adds a second thread, held in the middle of its
 * download by two permits.
 */
#include "app/shell/update/updates.hpp"

#include <gmock/gmock.h>

#include "app/platform/files.hpp"
#include "tests/support/fake_page.hpp"
#include "tests/support/manual_clock.hpp"
#include "tests/support/permits.hpp"
#include "tests/support/temp_folder.hpp"

namespace quillet::shell {
namespace {

using namespace std::chrono_literals;
using testing::SizeIs;

const BuildSettings kBuild{.version = "1.3.4",
                           .service_host = "service.test",
                           .update_key_hex = "fe5944b71c44161cbf729a01b083ba7c680db0d48e58e09dadfca020c5f257e9"};
// The signature belongs to this exact text and to the key in kBuild, so changing a single byte of
// the signed string makes the letter invalid.
const std::string kLetter = write_json(Json{
    {"signed", R"({"version":"2.0.0","file":"Quillet_2.0.0_x64-setup.exe","size":1,"sha256":"00","notes":{}})"},
    {"signature",
     "190be545481a0b672d4f56b13867934b5003cce102178538854701b18b77bfa0"
     "824aa58176f40a0d4df4bdff3f3fa4440274b818d63e045e4f6da74769461503"},
});

class UpdatesTest : public testing::Test {
protected:
    UpdatesTest() { updates.register_commands(page.commands); }

    /// How many requests the thread's next turn makes.
    int turn_after(std::chrono::minutes time) {
        clock.advance(time);
        const int before = requests;
        updates.check_if_due();
        return requests - before;
    }

    test::FakePage page;
    ManualClock clock;
    test::TempFolder folder;
    std::atomic<int> requests = 0;
    std::function<HttpsResponse()> service = [] { return HttpsResponse{200, kLetter}; };
    // Declared last because it holds references to the members above. The lambda looks up service
    // at the time of a request, so tests can swap it after construction.
    Updates updates{{kBuild, page.settings, clock, page.events, page.log,
                     [this](const HttpsRequest&) { return ++requests, service(); }, [] {}, [] { return true; },
                     folder.path()}};
};

TEST_F(UpdatesTest, ChecksHourlyUntilASuccessThenDailyAndNeverWhenSwitchedOff) {
    // A failure shortens the wait to an hour. After the success the next check needs a full day:
    // 23 hours bring none, one more hour does.
    const auto working = std::exchange(service, [] { return HttpsResponse{503}; });
    EXPECT_EQ(turn_after(1min), 1);
    EXPECT_THAT(page.log.lines(), testing::ElementsAre("update: service.test/download/latest.json: 503"));

    service = working;
    EXPECT_EQ(turn_after(1h), 1);
    EXPECT_EQ(page.events.wait_for("update")["version"], "2.0.0");
    EXPECT_EQ(turn_after(23h), 0);
    EXPECT_EQ(turn_after(1h), 1);
    EXPECT_EQ(turn_after(-1h), 1) << "a clock that was set back must not stop the checks";

    page.settings.change([](Settings& settings) { settings.updates = false; });
    EXPECT_EQ(turn_after(48h), 0);
    // Three successful checks, three events, though the version was the same each time.
    EXPECT_THAT(page.events.payloads("update"), SizeIs(3));
}

TEST_F(UpdatesTest, OneInstallRunsAtATime) {
    // Fetches the offer first, as there must be something to install.
    page.call("update_check");
    test::Permits downloading;
    test::Permits finish;
    service = [&] {
        downloading.release();
        finish.acquire();
        return HttpsResponse{200, "x"};
    };

    auto first = page.begin({"update_install"});
    // Waits until the first install is inside its download; without this the second call could
    // come first and be the one that runs.
    downloading.acquire();
    EXPECT_EQ(page.error_of("update_install"), "an update is on its way");
    // Has to come before get(), which would otherwise wait forever. The body "x" has the signed
    // size of 1 but not the signed hash, so the install ends in an error.
    finish.release();
    EXPECT_EQ(first.get().error().text, "the download is not what was signed");
}

TEST_F(UpdatesTest, AFrozenFileCannotBeSwapped) {
    const Path installer = folder.write("setup.exe", "checked");
    // The handle must stay in a named variable, since closing it would end the protection that the
    // next two lines test.
    const File frozen = File::open(installer, File::Mode::read_frozen).value();
    EXPECT_FALSE(write_file(installer, "swapped"));
    EXPECT_FALSE(rename_file(installer, folder / "aside.exe"));
    EXPECT_EQ(folder.read("setup.exe"), "checked");
}

}  // namespace
}  // namespace quillet::shell
