/*
 * Pages through made-up transcripts in both directions and checks that no entry is lost, repeated
 * or out of order. A Transcript holds the bytes of a file together with the texts it should give
 * back. Its page() takes a window from talk_window and passes only those bytes to talk_page, so
 * positions have to be carried over from the window to the file. The from and to of one page are
 * the before and after of the next. The remaining tests pin down where a page stops and what
 * happens at an unfinished line or a position past the end.
 */
#include "app/bridge/talk/page.hpp"

#include "base/text.hpp"

namespace quillet::bridge {
namespace {

constexpr std::nullopt_t kNone = std::nullopt;

/// Its entries say "0", "1" and so on.
struct Transcript {
    std::string bytes;
    std::vector<std::string> texts;

    void add_line(int entries = 1, std::size_t padding = 0) {
        std::vector<std::string> parts;
        for (int n = 0; n < entries; ++n) {
            // The number is the count of texts so far, so each text is unique and a lost or
            // repeated entry shows up by its number.
            texts.push_back(std::to_string(texts.size()) + std::string(padding, '.'));
            parts.push_back(R"({"type":"text","text":")" + texts.back() + "\"}");
        }
        bytes += R"({"type":"assistant","message":{"content":[)" + join(parts, ",") + "]}}\n";
    }

    // A line that is no JSON and gives no entry; size includes its line break and must be at least
    // 1.
    void add_noise(std::size_t size) { bytes += std::string(size - 1, 'x') + "\n"; }

    TalkPage page(std::optional<std::uint64_t> after, std::optional<std::uint64_t> before) const {
        const TalkWindow window = talk_window(bytes.size(), after, before);
        EXPECT_LE(window.size, kTalkWindowBytes);
        return talk_page(window, std::string_view(bytes).substr(window.start, window.size), TalkSource::claude);
    }

    // Walks from the start by to and from the end by from. The limit on pages makes a page that
    // does not advance fail the comparisons below instead of looping forever.
    void expect_each_once_both_ways() const {
        constexpr int kMostPages = 50;
        std::vector<std::string> forward;
        std::vector<std::string> backward;
        TalkPage newer;
        TalkPage older{.from = bytes.size(), .older = true};
        for (int n = 0; n < kMostPages && newer.to < bytes.size(); ++n) {
            newer = page(newer.to, kNone);
            for (const TalkEntry& entry : newer.said)
                forward.push_back(entry.text);
        }
        for (int n = 0; n < kMostPages && older.older; ++n) {
            older = page(kNone, older.from);
            // Each older page goes in front of what was collected, in its own order: 3 4, then 1
            // 2, gives 1 2 3 4.
            auto at = backward.begin();
            for (const TalkEntry& entry : older.said)
                at = backward.insert(at, entry.text) + 1;
        }
        EXPECT_EQ(forward, texts);
        EXPECT_EQ(backward, texts);
        EXPECT_FALSE(older.older);
    }
};

TEST(TalkPages, PassOverALineLongerThanTheWindow) {
    // At just under two windows, the second one going back begins inside the ordinary line before.
    for (const std::size_t size : {kTalkWindowBytes, kTalkWindowBytes * 3 / 2, kTalkWindowBytes * 2 - 10}) {
        SCOPED_TRACE(size);
        Transcript transcript;
        for (int n = 0; n < 70; ++n)
            transcript.add_line();
        transcript.add_noise(size);
        transcript.add_line();
        transcript.expect_each_once_both_ways();
    }
}

TEST(TalkPages, GiveALineWholeThatIsMoreThanAPage) {
    Transcript transcript;
    transcript.add_line();
    // One entry more than the 60 a page holds; the next line has only 40 entries but about 156,000
    // characters, more than a page takes. Neither can be split, because a page begins and ends
    // between lines.
    transcript.add_line(61);
    transcript.add_line(40, 3900);
    transcript.add_line();
    transcript.expect_each_once_both_ways();
}

TEST(TalkPages, StopAtTheLastLineThatFits) {
    Transcript many;
    many.add_line(2);
    const std::uint64_t second_line = many.bytes.size();
    for (int n = 0; n < 59; ++n)
        many.add_line();
    const TalkPage newest = many.page(kNone, kNone);
    // There are 2 + 59 = 61 entries. Going back, the first line would bring its two at once and
    // pass 60, so the page stops at 59; going forward, 2 + 58 fill it exactly.
    EXPECT_EQ(newest.said.size(), 59u);
    EXPECT_EQ(newest.from, second_line);
    EXPECT_TRUE(newest.older);
    EXPECT_EQ(many.page(0, kNone).said.size(), 60u);

    Transcript wordy;
    for (int n = 0; n < 40; ++n)
        wordy.add_line(1, 3990);
    // At nearly 4,000 characters each, size ends the page long before 60 entries do, and at the
    // same count in both directions.
    EXPECT_EQ(wordy.page(kNone, kNone).said.size(), 29u);
    EXPECT_EQ(wordy.page(0, kNone).said.size(), 29u);
}

TEST(TalkPages, WaitForAnUnfinishedLineAndNoticeAShorterFile) {
    // As the first line, behind an ordinary one, and behind one that began before the newest window.
    for (const int lead : {0, 1, 2}) {
        SCOPED_TRACE(lead);
        Transcript growing;
        if (lead > 0) growing.add_line();
        if (lead > 1) growing.add_noise(kTalkWindowBytes);
        const std::uint64_t finished = growing.bytes.size();
        growing.bytes += R"({"type":)";
        const TalkPage newest = growing.page(kNone, kNone);
        EXPECT_EQ(newest.to, finished);
        // Takes the fragment away so that the finished line can start where it stood; reading on
        // from newest.to must then find that line whole.
        growing.bytes.resize(finished);
        growing.add_line();
        EXPECT_EQ(growing.page(newest.to, kNone).said.size(), 1u);
    }

    Transcript transcript;
    transcript.add_line();
    const std::uint64_t end = transcript.bytes.size();
    transcript.bytes += R"({"type":)";
    EXPECT_EQ(transcript.page(kNone, kNone).to, end);

    // Nothing complete follows end, so the page is empty and stays in place, with older still true
    // because a line lies before it.
    const TalkPage waiting = transcript.page(end, 0);
    EXPECT_EQ(std::tuple(waiting.said.size(), waiting.from, waiting.to, waiting.older, waiting.fresh),
              std::tuple(0u, end, end, true, false));

    // A position beyond the end means that the file has become shorter. The newest page is given
    // instead, and fresh tells this apart from an ordinary continuation.
    for (const TalkPage& page : {transcript.page(9999, kNone), transcript.page(end, 9999)}) {
        EXPECT_EQ(std::tuple(page.said.size(), page.to, page.older, page.fresh), std::tuple(1u, end, false, true));
    }
}

}  // namespace
}  // namespace quillet::bridge
