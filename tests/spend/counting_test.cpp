/*
 * Checks the way from transcript lines to a spending report, and the cache that stores what was
 * read. read_all feeds lines to the Claude or Codex reader, which collects sums and places in a
 * Source; build_report turns sources into days, models and sessions. The tables state amounts
 * worked out by hand, so a change of prices has to be followed here. The last tests cover the
 * cache file's form and the reading of the Codex answer about plan usage.
 */
#include "app/spend/codex_reply.hpp"
#include "app/spend/lines.hpp"
#include "app/spend/prices.hpp"
#include "app/spend/report.hpp"
#include "base/text.hpp"
#include "tests/spend/transcripts.hpp"

namespace quillet::spend {
namespace {

Source read_all(std::string_view lines, bool is_codex) {
    Source source{.codex = is_codex};
    // Days are taken in UTC, so results do not depend on the time zone of the machine. Lines older
    // than min_day are passed over.
    ScanContext context{.local_day = utc_day, .min_day = oldest_counted_day(kToday)};
    for (const std::string_view line : split_lines(lines)) {
        (is_codex ? read_codex_line : read_claude_line)(source, line, context);
    }
    return source;
}

struct Case {
    std::string_view what;
    std::string lines;
    std::uint64_t tokens;
    double usd;
};

void expect_amounts(bool is_codex, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        // The whole month is compared, so lines on different days of it still add up to one
        // amount.
        const Amount month = build_report({{1, read_all(c.lines, is_codex)}}, kToday).month;
        EXPECT_EQ(month.tokens, c.tokens) << c.what;
        EXPECT_NEAR(month.usd, c.usd, 1e-12) << c.what;
    }
}

TEST(Counting, ClaudeRepliesGiveTheAmountsWorkedByHand) {
    // The default reply has 1000 output tokens worth 0.025, that is 25 per million, and input
    // costs 5 per million. Streaming repeats a message with growing usage; the largest value of
    // each kind counts. Here 100 in and finally 250 out make 0.0005 + 0.00625 = 0.00675.
    const std::string streamed = claude({.usage = R"("input_tokens":100,"output_tokens":10)"});
    // Eight other replies push the first out of the recent ones. A later repeat of it is still
    // known and not counted again, but can no longer raise its amount: 110 + 8000 = 8110 tokens.
    std::string eight_others;
    for (int i = 0; i < 8; ++i) {
        eight_others += claude({.id = fmt::format("other{}", i)});
    }
    // Of 1000 written tokens, 400 are kept for an hour at 10 per million and 600 cost 6.25, plus
    // 2000 read at 0.5. A one-hour share above the total is cut to the total.
    const auto cached = [](int one_hour) {
        return claude({.usage = fmt::format(R"("cache_creation_input_tokens":1000,"cache_read_input_tokens":2000,)"
                                            R"("cache_creation":{{"ephemeral_1h_input_tokens":{}}})",
                                            one_hour)});
    };
    // Beyond 100000 input tokens the whole reply costs five times as much, not just the excess:
    // 0.0105 becomes 0.0525 plus the one extra token. When a stream grows past the limit, the
    // reply is priced anew as a whole.
    const auto haiku = [](int input) {
        const std::string usage = fmt::format(R"("input_tokens":{},"output_tokens":1000)", input);
        return claude({.usage = usage, .model = "claude-haiku-5-5"});
    };
    // Null members count as absent. Without a request id repeats are still found by message id,
    // but without a message id each line counts for itself. A model name in the wrong case has no
    // price, yet its tokens count. In the last case the old line must not note its id, or the
    // fresh line with the same id would pass for a repeat.
    expect_amounts(
        false,
        {
            {"streamed repeats", streamed + streamed + claude({.usage = R"("output_tokens":250)"}), 350, 0.00675},
            {"a repeat after another", streamed + claude({.id = "m2"}) + claude({.usage = R"("output_tokens":250)"}),
             1350, 0.03175},
            {"a repeat long after", streamed + eight_others + claude({}), 8110, 0.20075},
            {"one-hour writes", cached(400), 3000, 0.00375 + 0.004 + 0.001},
            {"more one-hour writes than writes", cached(5000), 3000, 0.01 + 0.001},
            {"at the tier", haiku(100'000), 101'000, 0.0105},
            {"above the tier", haiku(100'001), 101'001, 0.0525005},
            {"streaming into the tier", haiku(10) + haiku(100'001), 101'001, 0.0525005},
            {"dated and fast",
             claude({.usage = R"("output_tokens":1000,"speed":"fast")", .model = "claude-opus-5-20260101"}), 1000,
             0.05},
            {"no price", claude({.model = "Claude-Opus-5"}), 1000, 0},
            {"five-minute writes only", claude({.usage = R"("cache_creation_input_tokens":1000)"}), 1000, 0.00625},
            {"nulls",
             claude({.usage = R"("input_tokens":null,"output_tokens":1000,"cache_creation":null,"speed":null)"}), 1000,
             0.025},
            {"null places and names",
             replace_all(claude({}), R"("cwd":"C:\\code\\shop","sessionId":"s1")",
                         R"("cwd":null,"sessionId":null,"isSidechain":null)"),
             1000, 0.025},
            {"a null model", replace_all(claude({}), R"("model":"claude-opus-5")", R"("model":null)"), 1000, 0},
            {"a null request id, streamed",
             replace_all(claude({.usage = R"("output_tokens":10)"}) + claude({.usage = R"("output_tokens":250)"}),
                         R"("requestId":"rm1")", R"("requestId":null)"),
             250, 0.00625},
            {"a null message id, so no repeat is known",
             replace_all(claude({}) + claude({}), R"("id":"m1")", R"("id":null)"), 2000, 0.05},
            {"half a pair in the text", claude({.content = R"([{"text":"ç\ud83d","n":[-1.5e3,{},true]}])"}), 1000,
             0.025},
            {"too old, and not noted", claude({.at = kNow - 30 * kMsPerDay}) + claude({}), 1000, 0.025},
        });
}

TEST(Counting, AnUnsoundLineCountsNothing) {
    const std::string good = claude({});
    // Each line has one defect, and that has to drop it entirely, even where other numbers in it
    // are good. The nested "assistant" shows that the outer type decides, and 5.0 is refused as a
    // token count. The 100000 brackets must be turned down without running out of stack.
    for (const std::string& line : {
             good.substr(0, good.size() - 2),
             replace_all(good, "\n", "{}"),
             replace_all(good, "Z\"", "\""),
             replace_all(good, "\"s1\"", "7"),
             replace_all(claude({.content = R"({"type":"assistant"})"}), R"("assistant","time)", R"("user","time)"),
             claude({.usage = R"("input_tokens":-1,"output_tokens":5)"}),
             claude({.usage = R"("output_tokens":5.0)"}),
             claude({.content = "\"\xFF\""}),
             claude({.content = "[1,]"}),
             claude({.content = std::string(100'000, '[')}),
         }) {
        EXPECT_TRUE(read_all(line, false).sums.empty()) << line.substr(0, 300);
    }
}

TEST(Counting, AStringIsCheckedWhereverItsEscapesFall) {
    struct Piece {
        std::string_view bytes;
        bool sound;
    };
    // The sound pieces include the highest characters of their lengths, and U+D7FF just below the
    // surrogates. Among the unsound ones are overlong forms, encoded surrogates, values past
    // U+10FFFF and sequences cut short. The lone backslash is unsound because it escapes the
    // closing quote.
    const Piece pieces[] = {
        {R"(\"\\\/)", true},
        {R"(a\"\"\"\"\"\"\"\"\"b)", true},
        {R"(\n\u00e9\uD83D\uDE00)", true},
        {"\xC3\xA9\xE2\x86\x92\xF0\x9F\x98\x80", true},
        {"\xC3\xA7\xC4\x9F\xC4\xB1\xC5\x9F\xC3\xB6\xC3\xBC\xD0\x9F\xD1\x80\xD0\xB8", true},
        {"\xEF\xBF\xBF\xF4\x8F\xBF\xBF\xED\x9F\xBF", true},
        {"\xC3\xA9\\\"\xD0\x9F", true},
        {R"(\x)", false},
        {R"(\u00g9)", false},
        {R"(\)", false},
        {"\x01", false},
        {"\t", false},
        {"\x80", false},
        {"\xE2\x86", false},
        {"\xC0\xAF", false},
        {"\xC3x", false},
        {"\xE0\x9F\xBF", false},
        {"\xED\xA0\x80", false},
        {"\xF4\x90\x80\x80", false},
        {"\xF5\x80\x80\x80", false},
        {"\xF0\x9F\x98", false},
    };
    // Every offset of each piece against the blocks that strings are looked at in.
    for (const Piece& piece : pieces) {
        for (std::size_t pad = 0; pad < 40; ++pad) {
            const std::string text = std::string(pad, 'x') + std::string(piece.bytes);
            const Source source = read_all(claude({.content = "\"" + text + "\""}), false);
            EXPECT_EQ(source.sums.empty(), !piece.sound) << text;
        }
    }
}

TEST(Counting, CodexRolloutsGiveTheAmountsWorkedByHand) {
    const std::string meta = codex("session_meta", R"("id":"t1","parent_thread_id":null)");
    const std::string turn = codex("turn_context", R"("model":"gpt-5.4-2026-03-05")");
    // A forked thread begins with totals inherited from its parent. Those in the first two seconds
    // set the starting point and count nothing: 5000 at 1999 ms, then 6000 at 2000 ms, gives 1000.
    const std::string fork = codex("session_meta", R"("id":"t1","forked_from_id":"t0")");
    // A record carries the usage of one response, unlike the running totals. Once one has been
    // seen, totals are ignored, and so are repeated response ids and records of another thread.
    const auto record = [](std::string_view members) {
        return codex("token_usage_record", fmt::format(R"({},"usage":{{"output_tokens":1000}})", members));
    };
    // The last usage is preferred to the total of 9999. Cached tokens are part of the input: 800
    // cost 0.0002 and the other 200 cost 0.0005. The same line again adds nothing because the
    // total has not moved.
    const std::string with_last = codex("event_msg", R"("type":"token_count","info":{"total_token_usage":)"
                                                     R"({"input_tokens":9999},"last_token_usage":{"input_tokens":1000,)"
                                                     R"("cached_input_tokens":800,"cache_write_input_tokens":500}})");
    // Totals count by their growth: 1000 and then 3000 make 3000, not 4000. A total that falls
    // from 1000 to 200 adds nothing and becomes the new base, so 600 adds 400. Usage seen before a
    // model is named waits for the name and is then priced once.
    expect_amounts(
        true,
        {
            {"running totals", meta + turn + codex_total(1000, 100) + codex_total(3000, 300), 3300, 0.012},
            {"the last usage, once", meta + turn + with_last + with_last, 1000, 0.0002 + 0.0005},
            {"a total that restarts", turn + codex_total(1000, 0) + codex_total(200, 0) + codex_total(600, 0), 1400,
             0.0035},
            {"before the model is named", meta + codex_total(1000, 0) + turn + turn, 1000, 0.0025},
            {"at the tier", turn + codex_total(272'000, 1000), 273'000, 0.68 + 0.015},
            {"above the tier", turn + codex_total(272'001, 1000), 273'001, 1.360005 + 0.0225},
            {"a null model names none", meta + codex("turn_context", R"("model":null)") + codex_total(1000, 0) + turn,
             1000, 0.0025},
            {"null members of a record",
             meta + turn + record(R"("thread_id":null,"response_id":null,"model":null)") +
                 record(R"("thread_id":null,"response_id":null)"),
             2000, 0.03},
            {"inherited totals",
             fork + meta + turn + codex_total(5000, 0, kNow + 1999) + codex_total(6000, 0, kNow + 2000), 1000, 0.0025},
            {"records take over",
             meta + turn + codex_total(1000, 0) + record(R"("response_id":"a")") + record(R"("response_id":"a")") +
                 codex_total(9000, 0) + record(R"("thread_id":"t2")") + record(R"("thread_id":"t1","model":"gpt-5")"),
             3000, 0.0025 + 0.015 + 0.01},
        });
}

TEST(Counting, ADateIsStrippedOnlyFromAName) {
    // Nothing would be left of this one, so it stays whole.
    EXPECT_EQ(strip_date_suffix("-20260101"), "-20260101");
    EXPECT_EQ(strip_date_suffix("gpt-5-1999-01-01"), "gpt-5-1999-01-01");
    EXPECT_EQ(strip_date_suffix("a-2026010x"), "a-2026010x");
}

TEST(Counting, AProjectIsNamedForItsFolderAndNotItsWorktree) {
    for (const char* cwd : {R"(C:\\code\\shop\\)", R"(C:\\shop\\.claude\\worktrees\\fix)", "/home/me/shop", "shop"}) {
        EXPECT_EQ(read_all(claude({.cwd = cwd}), false).places.at(0).project, "shop") << cwd;
    }
}

TEST(Report, SplitsDaysFromTheMonthAndRanksModelsAndSessions) {
    // A sum lists day, model, session, time, dollars and tokens. Today is March 10, so the entry
    // of ten days ago lies in February: it shows among the days but not in the month. Tomorrow's
    // entry counts as today's.
    const Source first{
        .sums = {{kToday - 10, "gpt-5", 1, 10, 100, 1000},
                 {kToday - 9, "zeta", 1, 20, 0, 7},
                 {kToday, "gpt-5", 2, 40, 3, 30}},
        .places = {{1, "helper", 1, true}, {2, "later", 9}},
    };
    const Source second{
        .sums = {{kToday + 1, "gpt-5", 1, 50, 2, 20}, {kToday, "alpha", 3, 40, 0, 7}},
        .places = {{1, "shop", 5}, {2, "blog", 8}},
    };
    Json report = build_report({{1, first}, {2, second}}, kToday);

    EXPECT_EQ(report["days"].size(), 30U);
    // The 30 days end with today at index 29, so ten days ago is index 19.
    EXPECT_EQ(write_json(report["days"][19]), R"({"day":"2026-02-28","usd":100.0,"tokens":1000})");
    report.erase("days");
    // The heading projects the month: 5.0 in 10 days times 31 gives 15.5. Unpriced counts the 7 +
    // 7 tokens of alpha and zeta. Session 1 is named shop although the helper's place is older,
    // session 2 takes the earlier of its two places, and session 3 has none, so its project is
    // empty.
    EXPECT_EQ(write_json(report),
              R"({"today":5.0,"month":5.0,"heading":15.5,"tokensToday":57,"tokensMonth":64,"unpriced":14,"models":[)"
              R"({"agent":"claude","name":"gpt-5","usd":5.0,"tokens":50,"priced":true},)"
              R"({"agent":"claude","name":"alpha","usd":0.0,"tokens":7,"priced":false},)"
              R"({"agent":"claude","name":"zeta","usd":0.0,"tokens":7,"priced":false}],"sessions":[)"
              R"({"agent":"claude","project":"shop","at":50,"usd":2.0,"tokens":27},)"
              R"({"agent":"claude","project":"","at":40,"usd":0.0,"tokens":7},)"
              R"({"agent":"claude","project":"blog","at":40,"usd":3.0,"tokens":30}],"prices":"2026-12-13"})");
}

TEST(Report, OnTheLastOfDecemberTheFirstStillCounts) {
    const std::int64_t today = days_from_civil(2026, 12, 31);
    Source source;
    for (std::uint64_t session = 0; session < 45; ++session) {
        // December 1 is 30 days before the 31st and thus outside the 30 listed days, but still
        // within the month, so the oldest counted day has to reach back that far.
        source.sums.push_back({oldest_counted_day(today), "gpt-5", session, session, 1, 1});
    }
    const SpendReport report = build_report({{1, source}}, today);
    EXPECT_DOUBLE_EQ(report.heading, 45);
    EXPECT_EQ(report.days.front().tokens, 0U);
    EXPECT_EQ(report.sessions.size(), 30U);
    // The newest 30 of 45 sessions remain, with times 44 down to 15.
    EXPECT_EQ(report.sessions.back().at, 15U);
}

TEST(CacheFile, KeepsItsFormAndIsEmptyWhenUnusable) {
    // Ids are stored as 16 hex digits each without separators, so this string holds two. The file
    // key is the largest 64-bit number, which must survive the round trip without loss.
    const std::string text =
        R"({"layout":1,"prices":"2026-12-13","files":{"18446744073709551615":{"codex":true,"len":1,"changed":2,)"
        R"("read":3,"mark":4,"shared":true,"sums":[{"day":-5,"model":"claude-opus-4-1","session":6,"at":7,"usd":0.1,)"
        R"("tokens":8,"ids":"00000000000000abffffffffffffffff"}],"places":[{"session":6,"project":"p","since":9,)"
        R"("helper":true}],"recent":[{"id":171,"day":5,"model":"m","session":6,"used":{"input":1,"output":2,"write":3,)"
        R"("write_long":4,"read":5}}],"turn":{"thread":"t","session":6,"model":"m","born":7,"heir":true,)"
        R"("total":{"input_tokens":1,"cached_input_tokens":2,"cache_write_input_tokens":3,"output_tokens":-4},)"
        R"("records":true,"waiting":[[1,null,{"input_tokens":1,"cached_input_tokens":0,"cache_write_input_tokens":0,)"
        R"("output_tokens":0}]]}}}})";
    EXPECT_EQ(write_cache(read_cache(text)), text);
    // A missing "born" is allowed, unlike the missing "at" below.
    EXPECT_EQ(read_cache(replace_all(text, R"("born":7,)", "")).size(), 1U);
    // A single fault empties the whole cache instead of keeping the part that could be read.
    // Another layout or price date does the same, since the stored dollar amounts rest on those
    // prices.
    for (const auto& [from, to] : std::map<std::string, std::string>{
             {R"("layout":1)", R"("layout":2)"},
             {"2026-12-13", "2026-12-12"},
             {R"("at":7,)", ""},
             {R"("len":1)", R"("len":1,"len":1)"},
             {R"("read":3)", R"("read":-3)"},
             {"0.1", "null"},
             {"]]}}}}", "]]}}"},
         }) {
        EXPECT_TRUE(read_cache(replace_all(text, from, to)).empty()) << from;
    }
    // Each part is closed by a byte that cannot occur in UTF-8, so {"a", "b"} and {"ab"} hash
    // differently. The literal is split because "\xFFb" would be read as one longer escape.
    EXPECT_EQ(spend_hash({"a", "b"}), fnv1a("a\xFF"
                                            "b\xFF"));
}

// A long transcript holds hundreds of thousands of ids, yet the file goes out in pieces of about a megabyte that read
// back to the same ids, and the first piece that cannot be written ends the writing.
TEST(CacheFile, GoesOutInPiecesEvenWithinTheIdsOfOneSum) {
    Source source;
    source.sums.push_back({.day = 1, .model = "m"});
    for (std::uint64_t id = 1; id <= 200'000; ++id) {
        // Multiplying by an odd number modulo 2^64 keeps the ids distinct while spreading them
        // over all 16 digits. At 16 characters each they take 3.2 million, so pieces have to break
        // off inside this one list.
        source.sums[0].ids.push_back(id * 0x9e3779b97f4a7c15ULL);
    }
    const Cache cache{{1, source}, {2, Source{}}};
    std::string text;
    std::size_t largest = 0;
    ASSERT_TRUE(write_cache(cache, [&](std::string_view piece) -> Result<void> {
        text += piece;
        largest = std::max(largest, piece.size());
        return {};
    }));
    // A piece may pass one megabyte by the length of a single id.
    EXPECT_LE(largest, 1024 * 1024 + 16);
    const Cache read = read_cache(text);
    ASSERT_EQ(read.size(), 2U);
    EXPECT_EQ(read.at(1).sums.at(0).ids, source.sums[0].ids);

    int tries = 0;
    EXPECT_FALSE(write_cache(cache, [&](std::string_view) -> Result<void> {
        ++tries;
        return fail("the disk is full");
    }));
    EXPECT_EQ(tries, 1);
}

std::string plan_from(std::string_view output) {
    // Acts as a pipe: each call copies what fits the buffer and moves on, and a count of 0 marks
    // the end.
    return write_json(Json(read_plan_usage([&](std::span<char> buffer) -> Result<std::size_t> {
        const std::size_t count = output.copy(buffer.data(), buffer.size());
        output.remove_prefix(count);
        return count;
    })));
}

TEST(CodexReply, IsTheResultWithIdTwoWithinTheLimits) {
    const std::string answer = R"({"id":2,"result":{"more":1,"rateLimits":{"primary":7}}})"
                               "\n";
    // The newline is part of the given length, so 262144 is a line of exactly 256 KiB, the longest
    // that is accepted.
    const auto noise = [](std::size_t bytes, int lines) {
        return join(std::vector(lines, std::string(bytes - 1, 'x') + '\n'), "");
    };
    const std::string others = "{\"id\":1,\"result\":{}}\n{\"id\":2.0,\"result\":{}}\n{\"id\":\"2\",\"result\":{}}\n";
    // Seven such lines stay below 2 MiB and the answer is still found; after eight it comes too
    // late. The id has to be the integer 2, not 2.0 or "2". Of the result two members are kept,
    // with null for the absent one.
    EXPECT_EQ(plan_from(others + noise(262'144, 7) + answer),
              R"({"rateLimits":{"primary":7},"rateLimitResetCredits":null})");
    // An error with id 2 settles the matter, so the good answer after it is not used.
    for (const std::string& output :
         {others, "{\"id\":2,\"error\":{}}\n" + answer, noise(262'145, 1) + answer, noise(262'144, 8) + answer}) {
        EXPECT_EQ(plan_from(output), "null") << output.size();
    }
}

}  // namespace
}  // namespace quillet::spend
