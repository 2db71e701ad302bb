/*
 * Turns the update service's letter into an `Offer`. The letter is JSON with two texts, `signed`
 * and `signature`, and the signed text is itself the JSON of the offer. `read_letter` therefore
 * parses twice, with the signature check in between, and then holds the offer's fields against
 * each other before handing it on.
 */
#include "app/shell/update/offer.hpp"

#include <fmt/format.h>

#include "base/encoding.hpp"
#include "base/text.hpp"

namespace quillet::shell {
namespace {

// Bounds memory too, as the installer is held whole, both when it is downloaded and when it is
// read back.
constexpr std::uint64_t kLargestInstallerBytes = 100 * 1024 * 1024;

// The signed part stays the exact text that came, because the signature covers its bytes. Parsing
// it and writing it out again could change spacing or order.
struct Letter {
    std::string signed_text;
    std::string signature;
};

std::unexpected<Error> lacks(std::string_view key) {
    return fail(fmt::format("missing or wrong field `{}`", key));
}

Result<std::string> required_text(const Json& object, std::string_view key) {
    const auto text = as_text(member(object, key));
    if (!text) return lacks(key);
    return std::string(*text);
}

Result<Letter> parse_letter(std::string_view text) {
    ASSIGN_OR_RETURN(const Json object, read_json(text));
    Letter letter;
    ASSIGN_OR_RETURN(letter.signed_text, required_text(object, "signed"));
    ASSIGN_OR_RETURN(letter.signature, required_text(object, "signature"));
    return letter;
}

Result<Offer> parse_offer(std::string_view text) {
    ASSIGN_OR_RETURN(const Json object, read_json(text));
    Offer offer;
    ASSIGN_OR_RETURN(offer.version, required_text(object, "version"));
    ASSIGN_OR_RETURN(offer.file, required_text(object, "file"));
    ASSIGN_OR_RETURN(offer.sha256, required_text(object, "sha256"));

    const auto size = as_unsigned(member(object, "size"));
    if (!size) return lacks("size");
    offer.size = *size;

    // The notes must be there but may be an empty object. A single note that is not text rejects
    // the whole offer.
    const Json& notes = member(object, "notes");
    if (!notes.is_object()) return lacks("notes");
    for (const auto& [language, note] : notes.items()) {
        if (!note.is_string()) return lacks("notes");
        note.get_to(offer.notes[language]);
    }
    return offer;
}

}  // namespace

// Writes the same fields that `parse_offer` reads. The update event and the answer to a check
// carry offers to the page.
void to_json(Json& json, const Offer& offer) {
    json = {{"version", offer.version},
            {"file", offer.file},
            {"size", offer.size},
            {"sha256", offer.sha256},
            {"notes", offer.notes}};
}

// Takes exactly three numbers, so "1.2" gives nothing. As numbers, 1.10.0 comes after 1.9.0, which
// a comparison of the texts would get wrong.
std::optional<VersionNumbers> version_numbers(std::string_view text) {
    const std::vector<std::string_view> pieces = split(text, '.');
    VersionNumbers numbers{};
    if (pieces.size() != numbers.size()) return std::nullopt;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const auto number = parse_integer<std::uint32_t>(pieces[i]);
        if (!number) return std::nullopt;
        numbers[i] = *number;
    }
    return numbers;
}

Result<Offer> read_letter(std::string_view text, const SignatureCheck& is_signed) {
    const Result<Letter> letter = parse_letter(text);
    if (!letter) return fail("unreadable: " + letter.error().text);
    const std::optional<std::string> signature = hex_decode(letter->signature);
    if (!signature) return fail("the signature is not one");
    if (!is_signed(letter->signed_text, *signature)) return fail("not signed by Quillet");

    Result<Offer> offer = parse_offer(letter->signed_text);
    if (!offer) return fail("unreadable offer: " + offer.error().text);
    if (!version_numbers(offer->version)) return fail("the version is not one");
    // The name is worked out from the version, not taken on its word: version 1.4.0 must come with
    // "Quillet_1.4.0_x64-setup.exe". It later becomes part of a path and of a download address.
    const bool named_right = offer->file == fmt::format("Quillet_{}_x64-setup.exe", offer->version);
    if (!named_right || offer->size == 0 || offer->size > kLargestInstallerBytes) {
        return fail("the offer is not one of ours");
    }
    return offer;
}

}  // namespace quillet::shell
