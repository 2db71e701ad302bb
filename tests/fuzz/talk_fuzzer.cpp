/*
 * Pages through the input as a transcript from either end, for which the number of entries must
 * agree. Then it sets a token into the middle of the input's text and checks that masking takes it
 * out.
 */
#include "app/bridge/talk/page.hpp"
#include "app/bridge/talk/redaction.hpp"
#include "base/fatal.hpp"
#include "base/utf8.hpp"
#include "tests/fuzz/fuzz.hpp"

namespace quillet {
namespace {

using namespace bridge;

std::size_t entries_by_paging(std::string_view transcript, TalkSource source, bool forward) {
    std::size_t count = 0;
    for (std::uint64_t at = forward ? 0 : transcript.size();;) {
        const TalkWindow window = forward ? talk_window(transcript.size(), at, std::nullopt)
                                          : talk_window(transcript.size(), std::nullopt, at);
        const TalkPage page = talk_page(window, transcript.substr(window.start, window.size), source);
        for (const TalkEntry& entry : page.said) {
            ensure(is_valid_utf8(entry.text) && count_chars(entry.text) <= kMaxMessageChars, "an entry is short UTF-8");
        }
        count += page.said.size();
        if (forward ? page.to == at : !page.older) return count;
        // Each page must move the position strictly, or the loop would not end.
        ensure(forward ? page.to > at : page.from < at, "paging moves on");
        at = forward ? page.to : page.from;
    }
}

}  // namespace

void fuzz_one(std::string_view input) {
    for (const TalkSource source : {TalkSource::claude, TalkSource::codex}) {
        ensure(entries_by_paging(input, source, true) == entries_by_paging(input, source, false),
               "both ways give the same entries");
    }
    const std::string text = lossy_utf8(input);
    const std::string token = "ghp_" + std::string(36, 'Q');
    // Half the size may fall inside a character, so the split uses the length of what `take_bytes`
    // kept; spaces then set the token apart from its neighbours.
    const std::size_t middle = take_bytes(text, text.size() / 2).size();
    const std::string masked = mask_secrets(text.substr(0, middle) + " " + token + " " + text.substr(middle));
    ensure(is_valid_utf8(masked), "masking splits no character");
    // An input that holds this token itself is exempt, as its own copy may remain.
    ensure(!masked.contains(token) || text.contains(token), "a token is masked wherever it stands");
}

}  // namespace quillet
