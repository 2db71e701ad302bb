/*
 * Turns pins into a JSON list and back. Writing goes through `clip_to_saved` and `write_saved`,
 * reading through `read_saved` and `saved_to_clip`, which leaves a picture unread with just the
 * name of its file. That name carries the time and the hash of the pixels, so `hash_in_file_name`
 * can recover the hash without decoding the picture. Reading also takes records in the form of
 * arrays, while writing makes objects.
 */
#include "app/clips/saved.hpp"

#include <array>

#include <fmt/format.h>

#include "base/path.hpp"
#include "base/text.hpp"

namespace quillet::clips {
namespace {

/// A record may also be an array of its values in this order.
constexpr std::array<std::string_view, 5> kKeys{"kind", "text", "file", "at", "app"};

/// Its name, or an object whose one key is its name.
std::optional<ClipKind> as_kind(const Json& value) {
    // `{"x": null}` counts as the name `x`. The size is tested first because `front` needs an
    // element.
    if (value.is_object() && value.size() == 1 && value.front().is_null()) return kind_named(value.begin().key());
    return kind_named(as_text(value).value_or(""));
}

/// A missing key leaves the field as it is.
template <class Field, class Value>
bool read_field(const Json& record, std::string_view key, std::optional<Value> (*read)(const Json&), Field& field) {
    // False means that the key is there but its value can't be read; the field is then unchanged,
    // and the record fails.
    if (!record.contains(key)) return true;
    const std::optional<Value> value = read(member(record, key));
    if (value) field = *value;
    return value.has_value();
}

std::optional<Saved> read_record(const Json& record) {
    // Values are named by their place and read again as an object, so the call recurs just once.
    // An array of three sets `kind`, `text` and `file` and leaves `at` and `app` at their
    // defaults. One of six falls through and fails below for not being an object.
    if (record.is_array() && record.size() <= kKeys.size()) {
        Json named = Json::object();
        for (std::size_t at = 0; at < record.size(); ++at)
            named[std::string(kKeys[at])] = record[at];
        return read_record(named);
    }
    Saved saved;
    const bool sound = record.is_object() && read_field(record, "kind", as_kind, saved.kind) &&
                       read_field(record, "text", as_text<Json>, saved.text) &&
                       read_field(record, "file", as_text<Json>, saved.file) &&
                       read_field(record, "at", as_unsigned<Json>, saved.at) &&
                       read_field(record, "app", as_text<Json>, saved.app);
    if (!sound) return std::nullopt;
    return saved;
}

std::string picture_file_name(std::uint64_t at, std::uint64_t hash) {
    // Time 5 and hash 0xab give `5-00000000000000ab.png`.
    return fmt::format("{}-{:016x}.png", at, hash);
}

}  // namespace

Result<std::vector<Saved>> read_saved(std::string_view bytes) {
    ASSIGN_OR_RETURN(const Json list, read_json(bytes, {.refuse_repeated_keys = true}));
    if (!list.is_array()) return fail("it holds no list");
    std::vector<Saved> records;
    for (const Json& record : list) {
        std::optional<Saved> saved = read_record(record);
        // Counted from one: after two good records, the message names record 3.
        if (!saved) return fail(fmt::format("record {} is no pin", records.size() + 1));
        records.push_back(*std::move(saved));
    }
    return records;
}

std::string write_saved(const std::vector<Saved>& records) {
    Json list = Json::array();
    for (const Saved& saved : records) {
        // A braced list of pairs that start with a string becomes one JSON object, not an array of
        // arrays.
        list.push_back({{"kind", kind_name(saved.kind)},
                        {"text", saved.text},
                        {"file", saved.file},
                        {"at", saved.at},
                        {"app", saved.app}});
    }
    return write_pretty_json(list);
}

Saved clip_to_saved(const ClipEntry& clip) {
    // A picture not yet read keeps the name it was loaded with, so saving again does not lose its
    // file.
    std::string file = clip.png ? picture_file_name(clip.at, clip.hash) : clip.unread_file;
    return {clip.kind, clip.text, std::move(file), clip.at, clip.app};
}

std::optional<std::uint64_t> hash_in_file_name(std::string_view file) {
    const auto parts = split_once(file.substr(0, file.find('.')), "-");
    if (!parts) return std::nullopt;
    const auto at = parse_integer<std::uint64_t>(parts->first);
    const auto hash = parse_integer<std::uint64_t>(parts->second, 16);
    // Building the name again and comparing rules out near misses: `5-ab.png` parses as 5 and
    // 0xab, but the rebuilt name has sixteen hex digits, so there is no hash.
    return at && hash && picture_file_name(*at, *hash) == file ? hash : std::nullopt;
}

std::optional<ClipEntry> saved_to_clip(Saved saved) {
    ClipEntry clip;
    if (saved.kind == ClipKind::picture) {
        clip.kind = ClipKind::picture;
        // Just the last part of the path counts: `sub/x.png` becomes `x.png`, looked up in the
        // folder of the pins.
        clip.unread_file = Path(saved.file).name();
        if (clip.unread_file.empty()) return std::nullopt;
    } else {
        clip = text_clip(std::move(saved.text), saved.kind);
    }
    // Set after the branches, because `text_clip` replaces the whole clip.
    clip.app = std::move(saved.app);
    clip.at = saved.at;
    clip.pinned = true;
    return clip;
}

}  // namespace quillet::clips
