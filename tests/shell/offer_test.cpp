/*
 * Checks read_letter, which unwraps a signed JSON letter into an Offer or an error text.
 * letter_with builds a good letter, applies changes to the inner offer and wraps it as a string
 * next to a signature; is_signed stands in for the real signature check.
 */
#include "app/shell/update/offer.hpp"

#include <gmock/gmock.h>

namespace quillet::shell {
namespace {

bool is_signed(std::string_view, std::string_view signature) {
    // The letter carries the hex text "aB", so a match shows that the signature was decoded, in
    // either case, before it got here.
    return signature == "\xAB";
}

std::string letter_with(const Json& changes) {
    Json offer = {{"version", "1.4.0"}, {"file", "Quillet_1.4.0_x64-setup.exe"}, {"size", 104'857'600},
                  {"sha256", "00"},     {"notes", {{"tr", "b"}, {"en", "a"}}},   {"later", true}};
    // A merge patch removes members set to null, which is how the cases drop notes.
    offer.merge_patch(changes);
    return write_json(Json{{"signed", write_json(offer)}, {"signature", "aB"}});
}

TEST(Offer, IsWrittenWithItsFiveKeysAndSortedNotes) {
    EXPECT_EQ(write_json(Json(read_letter(letter_with(Json::object()), is_signed).value())),
              R"({"version":"1.4.0","file":"Quillet_1.4.0_x64-setup.exe","size":104857600,"sha256":"00",)"
              R"("notes":{"en":"a","tr":"b"}})");
}

TEST(Offer, EachFaultOfALetterHasItsError) {
    // The order of the checks shows here: the signature is settled before the signed text is
    // parsed, and the version before file and size. A version part of 4294967296 no longer fits 32
    // bits. A size of 104857600, exactly 100 MiB, passes; one byte more does not.
    const std::pair<std::string, std::string> cases[] = {
        {"[", "unreadable: "},
        {R"({"signed":"{}"})", "unreadable: "},
        {R"({"signed":"{}","signature":"abc"})", "the signature is not one"},
        {R"({"signed":"not even read","signature":"00"})", "not signed by Quillet"},
        {letter_with({{"notes", nullptr}}), "unreadable offer: "},
        {letter_with({{"size", -1}}), "unreadable offer: "},
        {letter_with({{"version", "1.4"}}), "the version is not one"},
        {letter_with({{"version", "1.4.0.0"}}), "the version is not one"},
        {letter_with({{"version", "v1.4.0"}}), "the version is not one"},
        {letter_with({{"version", "1.4.4294967296"}}), "the version is not one"},
        {letter_with({{"file", "quillet_1.4.0_x64-setup.exe"}}), "the offer is not one of ours"},
        {letter_with({{"size", 0}}), "the offer is not one of ours"},
        {letter_with({{"size", 104'857'601}}), "the offer is not one of ours"},
    };
    for (const auto& [letter, error] : cases) {
        const Result<Offer> offer = read_letter(letter, is_signed);
        EXPECT_THAT(offer ? "accepted" : offer.error().text, testing::StartsWith(error)) << letter;
    }
}

}  // namespace
}  // namespace quillet::shell
