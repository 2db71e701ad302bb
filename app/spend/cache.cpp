/*
 * Turns the spend cache into JSON text and back, straight between the structs and the text. An
 * overload of members for each keyed record lists its stored fields, and Writer and Reader both
 * walk that list, so a field is added in one place. Writer appends to a buffer, which it hands on
 * in pieces when it is given a put function. Reader is driven by the keys that JsonPicker finds,
 * and looks each one up in the list. A text of the wrong form, layout or price date gives an empty
 * cache, not a partial one.
 */
#include "app/spend/cache.hpp"

#include <algorithm>
#include <bit>
#include <concepts>
#include <span>

#include "app/spend/json_picker.hpp"
#include "app/spend/prices.hpp"
#include "base/json.hpp"
#include "base/text.hpp"

namespace quillet::spend {
namespace {

// Has to change when the stored form or its meaning does: read_cache drops a text that carries
// another number.
constexpr std::uint64_t kLayout = 1;
// A 64-bit id in hex at full width, so that ids can stand side by side without a separator.
constexpr std::size_t kIdDigits = 16;
constexpr std::size_t kPieceBytes = 1024 * 1024;

// The outermost object of the text. Reading fills it, but write_cache writes its head by hand and
// must keep to the same member names.
struct CacheFile {
    std::uint64_t layout = 0;
    std::string prices;
    Cache files;
};

// Drops const, so that one members overload serves the const records of Writer and the mutable
// ones of Reader.
template <class T, class Record>
concept Is = std::same_as<std::remove_const_t<T>, Record>;

// Each record's members in their stored order, for reading and writing alike.

bool members(Is<Used> auto& used, auto visit) {
    // A visitor that returns false ends the walk and makes the result false; true means that the
    // walk went through to the end. The names are the keys in the text, so after a renaming older
    // texts lack that member.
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

bool members(Is<CacheFile> auto& file, auto visit) {
    return visit("layout", file.layout) && visit("prices", file.prices) && visit("files", file.files);
}

// Vectors, strings and maps are not aggregates, so they pass by the record overloads and reach
// their own.
template <class T>
concept Record = std::is_aggregate_v<T>;

// Other records are refused when a member is missing. In these it keeps the struct's default, so a
// text written before the member was added can still be read.
template <class T>
constexpr bool kMayLackMembers = Is<T, Source> || Is<T, Turn> || Is<T, CodexUsage>;

// The file runs to megabytes and is read at every scan, so neither direction builds a tree of it.

struct Writer {
    std::string text;
    /// When set, takes the text in pieces as it is written: a long transcript's ids alone may make megabytes.
    const std::function<Result<void>(std::string_view piece)>* put = nullptr;
    // The first failure of put, kept until write_cache looks at it between two sources.
    Result<void> put_so_far;

    /// Hands on a piece once there is one, all of the text but its last byte, at which the writer looks.
    void spill() {
        if (!put || text.size() < kPieceBytes) return;
        // After a failure nothing more is handed on, but the buffer is still emptied, so the text
        // does not pile up in the meantime.
        if (put_so_far) put_so_far = (*put)(std::string_view(text).substr(0, text.size() - 1));
        text.erase(0, text.size() - 1);
    }

    void value(bool flag) { text += flag ? "true" : "false"; }
    void value(std::integral auto number) { text += fmt::format_int(number).c_str(); }
    void value(double number) { text += write_json(Json(number)); }
    void value(std::string_view words) { text += write_json(Json(words)); }

    /// A month may hold millions: each is written straight into its place, in runs that end where a piece does.
    void value(const std::vector<std::uint64_t>& ids) {
        static constexpr char kHexDigits[] = "0123456789abcdef";
        text += '"';
        for (std::size_t from = 0; from < ids.size();) {
            // Goes just past the border: with 1,048,500 bytes held, 76 are free, and 76 / 16 + 1 =
            // 5 ids bring the text to 1,048,580, enough for spill to act. Without put the text may
            // outgrow a piece, and from then on the ids go in one at a time.
            const std::size_t room = text.size() < kPieceBytes ? (kPieceBytes - text.size()) / kIdDigits + 1 : 1;
            const std::size_t count = std::min(room, ids.size() - from);
            std::size_t at = text.size();
            text.resize(at + kIdDigits * count);
            for (std::uint64_t id : std::span(ids).subspan(from, count)) {
                // Fills from the lowest digit backwards, so 0x2f becomes fourteen zeros and then
                // 2f. The loop's id is a copy, so the shifting leaves the cache alone.
                for (std::size_t digit = kIdDigits; digit-- > 0; id >>= 4) {
                    text[at + digit] = kHexDigits[id & 0xF];
                }
                at += kIdDigits;
            }
            from += count;
            spill();
        }
        text += '"';
    }

    void value(const CodexRecord& record) {
        // An array without keys: time, id, usage. Reader goes by position, so this order is part
        // of the layout.
        text += fmt::format("[{},{},", record.at, write_json(Json(record.id)));
        value(record.usage);
        text += ']';
    }

    template <class T>
    void value(const std::vector<T>& items) {
        text += '[';
        for (const T& item : items) {
            // An opening bracket as the last byte means that no item has been written yet, since a
            // finished item ends in another character.
            if (text.back() != '[') text += ',';
            value(item);
        }
        text += ']';
    }

    template <Record T>
    void value(const T& record) {
        text += '{';
        members(record, [this](std::string_view key, const auto& field) {
            write_member(key, field);
            return true;
        });
        text += '}';
    }

    void write_member(std::string_view key, const auto& field) {
        if (text.back() != '{') text += ',';
        // Keys go in unescaped, as they are plain names from members or decimal numbers.
        text.append("\"").append(key).append("\":");
        value(field);
    }
};

/// Each function tells whether the value had the right form.
struct Reader {
    JsonPicker& json;

    template <class T>
    requires std::is_arithmetic_v<T>
    bool value(T& plain) { return json.read_value(plain); }

    template <class Words>
    requires Is<Words, std::string> || Is<Words, ModelName>
    bool value(Words& words) {
        std::string_view found;
        if (!json.read_value(found)) return false;
        words = Words(found);
        return true;
    }

    bool value(std::vector<std::uint64_t>& ids) {
        std::string_view digits;
        if (!json.read_value(digits)) return false;
        ids.reserve(digits.size() / kIdDigits);
        for (std::size_t at = 0; at < digits.size(); at += kIdDigits) {
            if (const auto id = parse_integer<std::uint64_t>(digits.substr(at, kIdDigits), 16)) ids.push_back(*id);
        }
        return true;
    }

    bool value(CodexRecord& record) {
        int count = 0;
        const auto item = [&] {
            ++count;
            // A fourth item would still be read as a usage, but the count then refuses the whole
            // record.
            return count == 1 ? value(record.at) : count == 2 ? json.read(record.id) : value(record.usage);
        };
        return json.read_items(item) && count == 3;
    }

    template <class T>
    bool value(std::vector<T>& items) {
        // Fills the item in place at the vector's end. After a failure a half-read one stays
        // there, and read_cache then drops everything.
        return json.read_items([&] { return value(items.emplace_back()); });
    }

    bool value(Cache& cache) {
        return json.read_members([&](std::string_view name) {
            const auto key = parse_integer<std::uint64_t>(name);
            // A repeated key is refused before the lookup, which would otherwise read the second
            // source into the first.
            return key && !cache.contains(*key) && value(cache[*key]);
        });
    }

    template <Record T>
    bool value(T& record) {
        unsigned seen = 0;
        int count = 0;
        // A walk that just counts the members, seven for a Sum, to compare with the bits set in
        // seen.
        members(record, [&](std::string_view, const auto&) { return ++count > 0; });
        return json.read_members([&](std::string_view key) { return read_member(record, key, seen); }) &&
               (kMayLackMembers<T> || std::popcount(seen) == count);
    }

    /// `seen` has a bit for each member that has been read.
    bool read_member(auto& record, std::string_view key, unsigned& seen) {
        unsigned bit = 1;
        bool sound = false;
        // Moves the bit along with the names: for the key "write" of Used two names pass by, and
        // the bit is 4. A hit returns false, so true means an unknown key, which is skipped. The
        // bit must not be shifted out to zero, so a record has to stay below 32 members.
        const bool unknown = members(record, [&](std::string_view name, auto& field) {
            if (name != key) return (bit <<= 1) != 0;
            // A member given twice fails before its value is read, so a vector is not appended to
            // a second time.
            sound = !(seen & bit) && value(field);
            seen |= bit;
            return false;
        });
        return unknown ? json.skip() : sound;
    }
};

}  // namespace

Result<void> write_cache(const Cache& cache, const std::function<Result<void>(std::string_view piece)>& put) {
    // Ends in an open brace, at which write_member leaves out the comma before the first source.
    // The braces added at the end close the files and the whole object.
    Writer writer{.text = fmt::format(R"({{"layout":{},"prices":"{}","files":{{)", kLayout, kPricesDate), .put = &put};
    for (const auto& [key, source] : cache) {
        writer.write_member(fmt::format_int(key).c_str(), source);
        // Small sources gather here until they fill a piece; within a source, spilling happens
        // while ids are written.
        writer.spill();
        RETURN_IF_ERROR(writer.put_so_far);
    }
    return put(writer.text + "}}");
}

std::string write_cache(const Cache& cache) {
    std::string text;
    // This put cannot fail, so there is no error to pass on.
    std::ignore = write_cache(cache, [&](std::string_view piece) -> Result<void> {
        text += piece;
        return {};
    });
    return text;
}

Cache read_cache(std::string_view text) {
    JsonPicker json(text);
    CacheFile file;
    // CacheFile needs all its members, and nothing may follow its closing brace. Layout and prices
    // are compared after the whole text is read, so their place in it does not matter.
    if (!Reader{json}.value(file) || !json.at_end() || file.layout != kLayout || file.prices != kPricesDate) return {};
    // A member of a local variable is not moved on return by itself; without std::move the whole
    // map would be copied.
    return std::move(file.files);
}

}  // namespace quillet::spend
