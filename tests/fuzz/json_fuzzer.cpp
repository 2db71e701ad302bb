#include "base/fatal.hpp"
#include "base/json.hpp"
#include "base/text.hpp"
#include "base/utf8.hpp"
#include "tests/fuzz/fuzz.hpp"

namespace quillet {
namespace {

/// The JSON library has a reader of its own. It refuses lone surrogates, skips a byte order mark, stops at a zero byte
/// and has no depth limit; in all else the two must agree.
void compare_with_library(std::string_view input, const Result<Json>& ours) {
    if (contains_ignore_case(input, "\\ud") || without_bom(input) != input || input.contains('\0')) return;
    if (!ours && ours.error().text.starts_with("nesting")) return;
    const Json theirs = Json::parse(input, nullptr, /*allow_exceptions=*/false);
    ensure(ours.has_value() == !theirs.is_discarded(), "the readers accept different texts");
    ensure(!ours || *ours == theirs, "the readers give different values");
}

}  // namespace

void fuzz_one(std::string_view input) {
    ensure(read_json(write_json(Json(input))) == Json(lossy_utf8(input)), "bytes do not survive as a string");

    const Result<Json> ordered = read_json(input);
    const Result<SortedJson> sorted = read_sorted_json(input);
    ensure(ordered.has_value() == sorted.has_value(), "the value types accept different texts");
    compare_with_library(input, ordered);
    if (!ordered) return;

    const std::string written = write_json(*ordered);
    ensure(is_valid_utf8(written), "what is written is not UTF-8");
    ensure(read_json(written, {.refuse_repeated_keys = true}) == ordered, "the compact form reads back differently");
    ensure(read_json(write_pretty_json(*ordered)) == ordered, "the pretty form reads back differently");
    ensure(read_sorted_json(written) == sorted, "the value types hold different values");
}

}  // namespace quillet
