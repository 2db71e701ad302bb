#include "app/spend/cache.hpp"

#include <concepts>
#include <limits>

#include <fmt/compile.h>

#include "app/spend/prices.hpp"
#include "base/json.hpp"
#include "base/text.hpp"

namespace quillet::spend {
namespace {

constexpr std::uint64_t kLayout = 1;
constexpr std::size_t kIdDigits = 16;

template <class T, class Record>
concept Is = std::same_as<std::remove_const_t<T>, Record>;

// Each record's members in their stored order, for reading and writing alike.

bool members(Is<Used> auto& used, auto visit) {
    return visit("input", used.input) && visit("output", used.output) && visit("write", used.write) &&
           visit("write_long", used.write_long) && visit("read", used.read);
}

bool members(Is<Sum> auto& sum, auto visit) {
    return visit("day", sum.day) && visit("model", sum.model) && visit("session", sum.session) && visit("at", sum.at) &&
           visit("usd", sum.usd) && visit("tokens", sum.tokens) && visit("ids", sum.ids);
}

bool members(Is<Place> auto& place, auto visit) {
    return visit("session", place.session) && visit("project", place.project) && visit("since", place.since) &&
           visit("helper", place.helper);
}

bool members(Is<Recent> auto& recent, auto visit) {
    return visit("id", recent.id) && visit("day", recent.day) && visit("model", recent.model) &&
           visit("session", recent.session) && visit("used", recent.used);
}

bool members(Is<CodexUsage> auto& usage, auto visit) {
    return visit("input_tokens", usage.input_tokens) && visit("cached_input_tokens", usage.cached_input_tokens) &&
           visit("cache_write_input_tokens", usage.cache_write_input_tokens) &&
           visit("output_tokens", usage.output_tokens);
}

bool members(Is<Turn> auto& turn, auto visit) {
    return visit("thread", turn.thread) && visit("session", turn.session) && visit("model", turn.model) &&
           visit("born", turn.born) && visit("heir", turn.heir) && visit("total", turn.total) &&
           visit("records", turn.records) && visit("waiting", turn.waiting);
}

bool members(Is<Source> auto& source, auto visit) {
    return visit("codex", source.codex) && visit("len", source.len) && visit("changed", source.changed) &&
           visit("read", source.read) && visit("mark", source.mark) && visit("shared", source.shared) &&
           visit("sums", source.sums) && visit("places", source.places) && visit("recent", source.recent) &&
           visit("turn", source.turn);
}

template <class T>
concept Record = std::is_aggregate_v<T>;

template <class T>
constexpr bool kMayLackMembers = Is<T, Source> || Is<T, Turn> || Is<T, CodexUsage>;

/// A class, so that its overloads can call each other in any order.
struct Writer {
    template <class T>
    static Json value(const T& plain) {
        return plain;
    }

    static Json value(const std::vector<std::uint64_t>& ids) {
        std::string digits(ids.size() * kIdDigits, '0');
        char* next = digits.data();
        for (const std::uint64_t id : ids) {
            next = fmt::format_to(next, FMT_COMPILE("{:016x}"), id);
        }
        return digits;
    }

    static Json value(const CodexRecord& record) { return Json::array({record.at, record.id, value(record.usage)}); }

    template <class T>
    static Json value(const std::vector<T>& items) {
        Json list = Json::array();
        for (const T& item : items) {
            list.push_back(value(item));
        }
        return list;
    }

    template <Record T>
    static Json value(const T& record) {
        // An ordered object copies its members, with all that is in them, whenever it grows.
        std::size_t count = 0;
        members(record, [&](const char*, const auto&) { return ++count > 0; });
        Json::object_t object;
        object.reserve(count);
        members(record, [&](const char* key, const auto& field) { return object.emplace(key, value(field)).second; });
        return object;
    }
};

/// Each function tells whether the value had the right form.
struct Reader {
    template <class T, class Found>
    static bool take(const std::optional<Found>& found, T& target) {
        if (found) target = T(*found);
        return found.has_value();
    }

    static bool value(const SortedJson& json, bool& flag) { return take(as_flag(json), flag); }
    static bool value(const SortedJson& json, double& number) { return take(as_number(json), number); }
    static bool value(const SortedJson& json, std::uint64_t& number) { return take(as_unsigned(json), number); }
    static bool value(const SortedJson& json, std::string& text) { return take(as_text(json), text); }

    static bool value(const SortedJson& json, std::int64_t& number) {
        constexpr std::uint64_t kLargest = std::numeric_limits<std::int64_t>::max();
        if (!json.is_number_integer() || as_unsigned(json) > kLargest) return false;
        number = json.get<std::int64_t>();
        return true;
    }

    static bool value(const SortedJson& json, std::vector<std::uint64_t>& ids) {
        const std::string_view digits = as_text(json).value_or("");
        ids.reserve(digits.size() / kIdDigits);
        for (std::size_t at = 0; at < digits.size(); at += kIdDigits) {
            if (const auto id = parse_integer<std::uint64_t>(digits.substr(at, kIdDigits), 16)) ids.push_back(*id);
        }
        return json.is_string();
    }

    static bool value(const SortedJson& json, CodexRecord& record) {
        return json.is_array() && json.size() == 3 && value(json[0], record.at) &&
               (json[1].is_null() || value(json[1], record.id.emplace())) && value(json[2], record.usage);
    }

    template <class T>
    static bool value(const SortedJson& json, std::vector<T>& items) {
        const auto add = [&](const SortedJson& item) { return value(item, items.emplace_back()); };
        return json.is_array() && std::all_of(json.begin(), json.end(), add);
    }

    template <Record T>
    static bool value(const SortedJson& json, T& record) {
        return json.is_object() && members(record, [&](std::string_view key, auto& field) {
                   const auto found = json.find(key);
                   return found == json.end() ? kMayLackMembers<T> : value(*found, field);
               });
    }
};

}  // namespace

std::string write_cache(const Cache& cache) {
    // One source at a time, so that no tree of the whole cache is ever built.
    std::string text = fmt::format(R"({{"layout":{},"prices":"{}","files":{{)", kLayout, kPricesDate);
    std::string_view separator;
    for (const auto& [key, source] : cache) {
        text += fmt::format(R"({}"{}":)", std::exchange(separator, ","), key);
        text += write_json(Writer::value(source));
    }
    text += "}}";
    return text;
}

Cache read_cache(std::string_view text) {
    const auto json = read_sorted_json(text, {.refuse_repeated_keys = true});
    if (!json || as_unsigned(member(*json, "layout")) != kLayout || text_at(*json, "prices") != kPricesDate) return {};
    const SortedJson& files = member(*json, "files");
    if (!files.is_object()) return {};
    Cache cache;
    for (const auto& [name, source] : files.get_ref<const SortedJson::object_t&>()) {
        const auto key = parse_integer<std::uint64_t>(name);
        if (!key || cache.contains(*key) || !Reader::value(source, cache[*key])) return {};
    }
    return cache;
}

}  // namespace quillet::spend
