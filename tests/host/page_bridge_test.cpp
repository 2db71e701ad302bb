/*
 * Checks the bridge between the web page and the program's commands. Calls arrive as JSON messages
 * or as POST requests under /call/, and GET requests fetch the embedded files. The fixture
 * registers a few commands and queues main-thread jobs until a test runs them, so a test can see
 * what happens before, between and after the jobs.
 */
#include "app/host/page_bridge.hpp"

#include <zlib.h>

#include <deque>

#include <gmock/gmock.h>

#include "tests/support/recording.hpp"

namespace quillet::host {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Builds one asset entry: a header line with plain size, stored size and path, then the zlib data.
// compressBound gives only an upper limit; compress lowers size to the real length, and the rest
// is cut off.
std::string packed(std::string_view path, std::string_view bytes) {
    uLongf size = compressBound(bytes.size());
    std::string stored(size, '\0');
    compress(reinterpret_cast<Bytef*>(stored.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
             bytes.size());
    return fmt::format("{} {} {}\n{}", bytes.size(), size, path, stored.substr(0, size));
}

class ManualMainThread final : public MainThread {
public:
    void post(Job job) override { jobs_.push_back(std::move(job)); }

    void run_pending() {
        // A job is popped only after it has run. Jobs that it posts go to the back of the deque,
        // which leaves the reference to the running one valid, and they run in this same loop.
        for (; !jobs_.empty(); jobs_.pop_front()) {
            jobs_.front()();
        }
    }

private:
    std::deque<Job> jobs_;
};

class PageBridgeTest : public testing::Test {
protected:
    PageBridgeTest() {
        commands_.on_main("echo", [](const Args& args) { return args.value("value"); });
        commands_.on_main("refuse", []() -> Result<void> { return fail("no"); });
        commands_.on_main("bytes", [](const Args& args) { return RawBytes{args.text("text")}; });
        commands_.on_main("save", [this](const Args& args) {
            saved_ = args.body().value();
            return args.header("x-id").value();
        });
        open_page();
    }

    // Calling this again plays a reload: the bridge gets a new page while jobs for the old one may
    // still be queued.
    void open_page() {
        bridge_.page_opened([this](std::string_view json) { sent_.emplace_back(json); });
    }

    PageResponse serve(PageRequest request) {
        request.url.insert(0, kPageOrigin);
        std::optional<PageResponse> answer;
        bridge_.serve(std::move(request), [&](PageResponse response) { answer = std::move(response); });
        main_thread_.run_pending();
        // Throws, and so fails the test, if no response has come once the queue is empty.
        return answer.value();
    }

    // The order of these members matters: the bridge is built from the pack, the main thread and
    // the commands, and these commands from the runtime and the log. The s suffix keeps the NUL
    // byte inside the page.
    const std::string pack_ = packed("/empty.css", "") + packed("/index.html", "<p>\n\0 1"s);
    test::RecordingLog log_;
    ManualMainThread main_thread_;
    TaskRuntime runtime_{log_};
    CommandTable commands_{runtime_, log_};
    PageBridge bridge_{main_thread_, commands_, Assets(pack_)};
    std::vector<std::string> sent_;
    std::string saved_;
};

TEST(PagePath, AcceptsOnlyThePagesOwnOrigin) {
    EXPECT_EQ(page_path("http://quillet.localhost/"), "/");
    EXPECT_EQ(page_path("http://quillet.localhost/a/b.js?c#d"), "/a/b.js");
    // The origin must match completely, right up to the slash: a longer host, a port, a user part,
    // another scheme or a blob prefix gives no path.
    for (const std::string_view url : {"http://quillet.localhost.evil.test/", "http://quillet.localhost:8080/",
                                       "http://quillet.localhost@evil.test/", "https://quillet.localhost/",
                                       "blob:http://quillet.localhost/1", "about:blank", ""}) {
        EXPECT_EQ(page_path(url), std::nullopt) << url;
    }
}

TEST_F(PageBridgeTest, AnswersCallsInOrderUnderTheirIdsAndNeverInsideTheHandler) {
    // This id is 2^53 + 1, which a double can't hold, so it must come back without passing through
    // one. The result keeps b before a.
    bridge_.receive(R"({"id":9007199254740993,"command":"echo","args":{"value":{"b":1,"a":null}}})");
    bridge_.receive(R"({"id":"\"","command":"refuse"})");
    bridge_.receive(R"({"id":0.5,"command":"Echo"})");
    // RawBytes don't fit into a JSON reply, so even an empty one is answered with an error here;
    // the request route below can carry them.
    bridge_.receive(R"({"id":4,"command":"bytes","args":{"text":""}})");
    EXPECT_THAT(sent_, IsEmpty());

    main_thread_.run_pending();
    EXPECT_THAT(sent_,
                ElementsAre(R"({"id":9007199254740993,"result":{"b":1,"a":null}})", R"({"id":"\"","error":"no"})",
                            R"({"id":0.5,"error":"Command Echo not found"})", HasSubstr(R"({"id":4,"error":)")));
}

TEST_F(PageBridgeTest, IgnoresWhatIsNoCall) {
    // Without a usable id there is nobody to answer, and a command that isn't a string is no call
    // either, so not even an error is sent.
    for (const std::string_view message : {R"("quillet-drop")", "[1]", "{", R"({"command":"refuse"})",
                                           R"({"id":null,"command":"refuse"})", R"({"id":1,"command":2})"}) {
        bridge_.receive(message);
    }
    main_thread_.run_pending();
    EXPECT_THAT(sent_, IsEmpty());
}

TEST_F(PageBridgeTest, AReloadedPageHearsNoReplyMeantForItsPredecessor) {
    bridge_.receive(R"({"id":1,"command":"echo","args":{"value":"old"}})");
    // The first call is still queued when the page changes. Both calls have id 1, so the bridge
    // can't tell the pages apart by id and must drop the old reply itself.
    open_page();
    bridge_.receive(R"({"id":1,"command":"echo","args":{"value":"new"}})");
    main_thread_.run_pending();
    EXPECT_THAT(sent_, ElementsAre(R"({"id":1,"result":"new"})"));
}

TEST_F(PageBridgeTest, SendsEventsWithLegalNamesWhileThereIsAPage) {
    for (const std::string_view name : {"a b", "a.b", "a\"", "ü-1/:_"}) {
        bridge_.emit_to_island(name, "\"\n");
    }
    main_thread_.run_pending();
    // The name is legal, but the page closes before the queued job runs, so the event is dropped.
    bridge_.emit_to_island("tray", "open");
    bridge_.page_closed();
    main_thread_.run_pending();
    EXPECT_THAT(sent_, ElementsAre(R"({"event":"ü-1/:_","payload":"\"\n"})"));
}

TEST_F(PageBridgeTest, ServesItsFilesUnderThePolicy) {
    // "/" stands for /index.html, and the query plays no part in the lookup.
    const PageResponse document = serve({"GET", "/?x"});
    EXPECT_EQ(document.body, "<p>\n\0 1"s);
    EXPECT_THAT(document.header_lines(), HasSubstr("Content-Type: text/html"));
    EXPECT_THAT(document.header_lines(), HasSubstr("Content-Security-Policy: default-src 'self'; script-src 'self';"));
    // An empty file is still a found file.
    EXPECT_EQ(serve({"GET", "/empty.css"}).status, Status::ok);
    // Dot segments aren't resolved, although /index.html itself exists.
    EXPECT_EQ(serve({"GET", "/a/../index.html"}).status, Status::not_found);
}

TEST_F(PageBridgeTest, CarriesBytesBothWays) {
    // Without a JSON content type the body reaches the command as bytes, NUL and \xff included,
    // and headers carry the other arguments. The returned text is sent as JSON, hence the quotes
    // around 7.
    const PageResponse saved = serve({"POST", "/call/save", {{"x-id", "7"}}, "{}\0\xff"s});
    EXPECT_EQ(saved_, "{}\0\xff"s);
    EXPECT_EQ(saved.body, R"("7")");

    // With the JSON content type the body holds the arguments, and RawBytes go back unquoted.
    const PageResponse read =
        serve({"POST", "/call/bytes", {{"content-type", "application/json"}}, R"({"text":"\u0000"})"});
    EXPECT_EQ(read.status, Status::ok);
    EXPECT_EQ(read.body, "\0"s);

    const PageResponse refused = serve({"POST", "/call/refuse"});
    EXPECT_EQ(refused.status, Status::bad_request);
    EXPECT_EQ(refused.body, "no");
}

TEST_F(PageBridgeTest, RunsNoCommandForABadRequest) {
    EXPECT_EQ(serve({"GET", "/call/save", {{"x-id", "7"}}, "a"}).status, Status::method_not_allowed);
    EXPECT_EQ(serve({"POST", "/call/save", {{"x-id", "7"}, {"origin", "null"}}, "a"}).status, Status::forbidden);
    EXPECT_EQ(serve({"POST", "/call/save", {{"content-type", "application/json"}}, "{"}).status, Status::bad_request);
    // The handler stores the body before it does anything else, so an empty saved_ shows that none
    // of the three requests got that far.
    EXPECT_EQ(saved_, "");
}

}  // namespace
}  // namespace quillet::host
