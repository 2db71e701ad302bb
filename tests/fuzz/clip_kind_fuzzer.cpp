/*
 * Classifies one text and checks that the kind agrees with the text's own form, with a password
 * added behind it, and with what a search for the text finds.
 */
#include "app/clips/classify.hpp"
#include "app/clips/history.hpp"
#include "base/fatal.hpp"
#include "base/unicode.hpp"
#include "base/utf8.hpp"
#include "tests/fuzz/fuzz.hpp"

namespace quillet {

void fuzz_one(std::string_view input) {
    using namespace clips;
    // The repair follows the cut, since 4096 bytes can end inside a character.
    const std::string text(trim(lossy_utf8(input.substr(0, 4096))));
    if (text.empty()) return;
    const ClipKind kind = classify_clip(text);
    ensure(kind != ClipKind::link || (text.starts_with("http") && split_words(text).size() == 1), "a link is none");
    ensure(classify_clip(text + " ftp://me:pw@host") == ClipKind::secret, "a text hides the password behind it");
    ensure(matching_rows({text_clip(text, kind)}, text).empty() == (kind == ClipKind::secret),
           "a text is not found by itself, or a secret is");
}

}  // namespace quillet
