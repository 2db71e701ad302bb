/*
 * Registers handlers on a fake page and calls them by name as the page would, on the main thread,
 * as tasks or on the pool. The tests follow a call from its name through its arguments to the
 * reply, including the texts of errors and what is logged. The last two fill the pool with jobs
 * held back by permits, to show that other calls still get through and that fewer helpers are
 * lent.
 */
#include "app/core/commands.hpp"

#include <gmock/gmock.h>

#include "tests/support/fake_page.hpp"
#include "tests/support/permits.hpp"

namespace quillet {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

class CommandsTest : public testing::Test, protected test::FakePage {};

TEST_F(CommandsTest, NamesMatchExactly) {
    commands.on_main("boot", [] { return 7; });
    EXPECT_EQ(call("boot"), 7);
    for (const std::string name : {"Boot", "boo", "boot ", ""}) {
        EXPECT_EQ(error_of(name), "Command " + name + " not found");
    }
}

TEST_F(CommandsTest, AnswersWhatTheHandlerReturns) {
    // A handler may return nothing, an optional, a Result or raw bytes. Nothing and an empty
    // optional both reach the page as null, and a failed Result becomes the call's error.
    commands.on_main("nothing", [] {});
    commands.on_task("absent", [] { return std::optional<std::string>(); });
    commands.on_pool("list", []() -> Result<std::vector<int>> { return std::vector{1, 2}; });
    commands.on_pool("fails", []() -> Result<void> { return fail("gone"); });
    commands.on_pool("bytes", [](const Args& args) -> Result<RawBytes> {
        return RawBytes{fmt::format("{}:{}", args.header("x-id").value_or("-"), args.body().value_or("-"))};
    });

    EXPECT_EQ(call("nothing"), nullptr);
    EXPECT_EQ(call("absent"), nullptr);
    EXPECT_EQ(call("list"), Json({1, 2}));
    EXPECT_EQ(error_of("fails"), "gone");
    // Raw bytes are a separate kind of reply and not JSON, so the reply is taken from begin and
    // opened by type. A dash in the answer would mean that the header or the body got lost.
    const Reply bytes = begin({.command = "bytes", .body = "abc", .headers = {{"x-id", "7"}}}).get();
    EXPECT_EQ(std::get<RawBytes>(bytes.value()).bytes, "7:abc");
}

TEST_F(CommandsTest, ReportsTheFirstArgumentThatCannotBeTaken) {
    commands.on_pool(
        "open",
        [](const Args& args) {
            // The order of these reads decides which error is told: with id missing and after set
            // to x, the message names id.
            const auto id = args.uint32("id");
            const auto after = args.optional_uint64("after");
            return Json({id, after});
        },
        false);

    EXPECT_EQ(call("open", {{"id", 7}, {"after", nullptr}, {"extra", 1}}), Json({7, nullptr}));
    // Both numbers are the largest their types hold; 4294967296 is refused as an id further down.
    EXPECT_EQ(call("open", {{"id", 4294967295U}, {"after", UINT64_MAX}}), Json({4294967295U, UINT64_MAX}));

    const std::string prefix = "invalid args `id` for command `open`: ";
    // A list or null in place of the arguments is told as a missing key, just like an empty
    // object.
    for (const Json& args : {Json::object(), Json::array(), Json(), Json({{"after", "x"}})}) {
        EXPECT_EQ(error_of("open", args), prefix + "command open missing required key id");
    }
    // Here the key is there but its value does not fit. Null counts as a wrong value for the
    // required id, while for the optional after it means absent.
    for (const Json& id : {Json(-1), Json(4294967296), Json(1.5), Json("7"), Json()}) {
        EXPECT_THAT(error_of("open", {{"id", id}}), StartsWith(prefix + "invalid "));
    }
    EXPECT_THAT(error_of("open", {{"id", 1}, {"after", 1.5}}), StartsWith("invalid args `after` "));
    // An empty body still counts as a bytes payload, so the error differs from that of a missing
    // key.
    EXPECT_EQ(begin({.command = "open", .body = ""}).get().error().text,
              prefix + "command open expected a value for key id but the IPC call used a bytes payload");
}

TEST_F(CommandsTest, AnExceptionAnswersThatCallAlone) {
    const auto throws = []() -> bool { throw std::runtime_error("out of luck"); };
    commands.on_main("plain", throws);
    // The same failing handler, registered with false, answers false instead of an error, and the
    // failure is logged either way. Wrong arguments are still told as errors for a command
    // registered like this, as open shows.
    commands.on_pool("with_result", throws, false);

    EXPECT_EQ(error_of("plain"), "out of luck");
    EXPECT_EQ(call("with_result"), false);
    EXPECT_THAT(log.lines(),
                ElementsAre("command plain failed: out of luck", "command with_result failed: out of luck"));
}

TEST_F(CommandsTest, BlockedPoolCommandsHoldUpNothing) {
    // Three times as many calls as processors, so a pool with one thread per processor could not
    // run them all at once.
    const int count = 3 * static_cast<int>(std::thread::hardware_concurrency());
    test::Permits all_running;
    test::Permits released;
    commands.on_pool("block", [&] {
        all_running.release();
        released.acquire();
    });
    commands.on_main("main", [] { return true; });
    commands.on_task("task", [] { return true; });

    std::vector<std::future<Reply>> blocked;
    for (int i = 0; i < count; ++i)
        blocked.push_back(begin({"block"}));
    // This returns only when all the handlers are running together; from here until the release
    // they hold their threads.
    all_running.acquire(count);
    EXPECT_EQ(call("main"), true);
    EXPECT_EQ(call("task"), true);

    released.release(count);
    for (auto& reply : blocked)
        EXPECT_TRUE(reply.get());
}

TEST_F(CommandsTest, AJobIsLentFewerHelpersWhileThePoolIsBusy) {
    // The standard library may answer 0 when it doesn't know the number, so at least one processor
    // is assumed.
    const std::size_t processors = std::max(std::thread::hardware_concurrency(), 1U);
    constexpr std::size_t kMost = 4;
    test::Permits running;
    test::Permits released;
    test::Permits ended;
    std::size_t busy = 0;
    // One processor is left for the busy jobs; the caller runs beside them.
    for (const std::size_t more :
         {std::size_t{0}, processors - std::min<std::size_t>(processors, 3), std::size_t{2}, std::size_t{5}}) {
        for (std::size_t i = 0; i < more; ++i) {
            runtime.post_blocking([&] {
                running.release();
                released.acquire();
                ended.release();
            });
        }
        // The question below is about running jobs, so the new ones must have started before it is
        // asked.
        running.acquire(static_cast<int>(more));
        busy += more;
        // With 8 processors the busy jobs number 0, 5, 7 and 12, which leaves 8, 3, 1 and 0 spare.
        // One of those is the caller's, and at most 4 take part, so the helpers lent are 3, 2, 0
        // and 0. The lower bound of 1 keeps the unsigned subtraction from wrapping.
        const std::size_t spare = processors - std::min(processors, busy);
        EXPECT_EQ(runtime.blocking_helpers(kMost).count, std::clamp<std::size_t>(spare, 1, kMost) - 1) << busy;
        EXPECT_EQ(runtime.blocking_helpers(0).count, 0U);
    }
    released.release(static_cast<int>(busy));
    // The jobs use the permits above by reference, so the test must not end before they have.
    ended.acquire(static_cast<int>(busy));
}

}  // namespace
}  // namespace quillet
