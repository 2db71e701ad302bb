/*
 * Checks the byte searches against the standard library's, `JsonPicker` against the full JSON
 * reader, and a count of the input's lines against its own saved form. Each line is read as both
 * Claude's and Codex's into one cache, from which the report is built.
 */
#include <algorithm>
#include <tuple>

#include "app/spend/byte_search.hpp"
#include "app/spend/json_picker.hpp"
#include "app/spend/lines.hpp"
#include "app/spend/report.hpp"
#include "base/fatal.hpp"
#include "base/text.hpp"
#include "base/time.hpp"
#include "tests/fuzz/fuzz.hpp"

namespace quillet {
namespace {

using namespace spend;

struct Nothing {};

// Skips each value it is given, so that only the walk through the line is compared.
bool pick(JsonPicker& json, std::string_view, Nothing&) {
    return json.skip();
}

/// The picker has no limit of depth or of a number's size; in all else it must agree with the full reader.
void compare_with_full_reader(std::string_view line) {
    const auto json = read_json(line);
    // A long line may have been refused for its depth, which the picker does not limit, so that
    // refusal is not compared.
    if (!json && (json.error().text.contains("range") || line.size() > 256)) return;
    Nothing nothing;
    ensure(JsonPicker(line).read_line(nothing) == (json && json->is_object()), "both readers take the same lines");
}

Cache count(std::span<const std::string_view> lines, Cache cache) {
    // Days are whole multiples of a day's milliseconds, without the machine's time zone, so a case
    // counts the same everywhere.
    ScanContext context{.local_day = [](std::uint64_t at) { return static_cast<std::int64_t>(at / kMsPerDay); }};
    for (const std::string_view line : lines) {
        read_claude_line(cache[1], line, context);
        read_codex_line(cache[2], line, context);
    }
    return cache;
}

}  // namespace

void fuzz_one(std::string_view input) {
    ensure(find_line_feed(input) == input.find('\n'), "the first line feed is found");
    ensure(find_text(input, R"("usage":{)") == input.find(R"("usage":{)"), "the first match is found");
    ensure(find_last_text(input, R"("usage":{)") == input.rfind(R"("usage":{)"), "the last match is found");

    const std::vector<std::string_view> lines = split(input, '\n');
    std::ranges::for_each(lines, compare_with_full_reader);

    // Whatever a damaged cache holds, counting on from it must be safe.
    if (Cache stored = read_cache(lines.front()); !stored.empty()) std::ignore = build_report(count(lines, stored), 0);

    const Cache cache = count(lines, {{2, {.codex = true}}});
    const std::string saved = write_cache(cache);
    // Comparing the saved texts shows any value that is lost or altered on reading.
    ensure(write_cache(read_cache(saved)) == saved, "whatever was counted can be saved and read back");
    const SpendReport report = build_report(cache, 0);
    ensure(report.month.usd >= 0 && report.month.tokens >= report.unpriced, "no total is negative or has wrapped");
}

}  // namespace quillet
