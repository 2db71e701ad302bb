/*
 * Sorts Bluetooth devices into kinds by number or by name. The class and the appearance are split
 * into their parts, which are looked up in small tables; the name is searched for known words.
 * Whatever has no match becomes other, which makes device_list try the next record and finally the
 * name.
 */
#include "app/system/devices/kinds.hpp"

#include <algorithm>
#include <span>
#include <utility>

#include "base/unicode.hpp"
#include "base/utf8.hpp"

namespace quillet::system {
namespace {

using enum DeviceKind;
using NumberedKind = std::pair<std::uint32_t, DeviceKind>;

enum MajorClass : std::uint32_t { kComputer = 1, kPhone = 2, kAudioVideo = 4, kPeripheral = 5, kWearable = 7 };

// Numbers without a row are deliberate gaps as far as look_up goes: minor 4 gives other, and the
// name can still decide.
constexpr NumberedKind kAudioVideoMinors[] = {{1, headphones}, {2, headphones}, {5, speaker},  {6, headphones},
                                              {7, speaker},    {8, speaker},    {10, speaker}, {15, speaker}};
constexpr NumberedKind kWearableMinors[] = {{1, watch}};
/// A peripheral's minor class has its type in the low four bits, and keyboard and pointer as the two bits above.
constexpr NumberedKind kPeripheralTypes[] = {{1, gamepad}, {2, gamepad}, {5, pen}, {7, pen}};
// With both bits set, as in 3, the device counts as a keyboard.
constexpr NumberedKind kPeripheralInputs[] = {{1, keyboard}, {2, mouse}, {3, keyboard}};

constexpr NumberedKind kAppearanceCategories[] = {{1, phone},    {2, computer},    {3, watch},
                                                  {33, speaker}, {37, headphones}, {41, headphones}};
constexpr std::uint32_t kInputCategory = 15;
constexpr NumberedKind kInputSubcategories[] = {{1, keyboard}, {2, mouse}, {3, gamepad}, {4, gamepad},
                                                {5, pen},      {7, pen},   {9, mouse}};

/// The first row that occurs anywhere in the name counts.
constexpr std::pair<std::string_view, DeviceKind> kNameParts[] = {
    {"headphone", headphones}, {"headset", headphones}, {"earphone", headphones}, {"buds", headphones},
    {"airpods", headphones},   {"speaker", speaker},    {"soundbar", speaker},    {"keyboard", keyboard},
    {"mouse", mouse},          {"trackpad", mouse},     {"controller", gamepad},  {"gamepad", gamepad},
    {"watch", watch},          {"iphone", phone},
};

DeviceKind look_up(std::span<const NumberedKind> table, std::uint32_t number) {
    const auto row = std::ranges::find(table, number, &NumberedKind::first);
    return row == table.end() ? other : row->second;
}

// A known type wins over the input bits. Minor 37 has type 5 and input bits 2, so it is a pen and
// not a mouse; minor 16 has type 0 and input bits 1, so it is a keyboard.
DeviceKind peripheral_kind(std::uint32_t minor) {
    const DeviceKind type = look_up(kPeripheralTypes, minor & 15);
    return type != other ? type : look_up(kPeripheralInputs, minor >> 4);
}

/// Whole words only: "pen" is also in "open".
bool names_a_pen(std::string_view name) {
    // The added spaces let the first and the last word match too: "slim pen" becomes " slim pen ".
    // Other characters turn into spaces, so "pen-2" matches as well. Decoding comes first so that
    // a letter outside ASCII counts as a letter and does not split a word.
    std::u32string spaced = U' ' + decode_utf8(name) + U' ';
    std::ranges::replace_if(
        spaced, [](char32_t c) { return !is_alphanumeric(c); }, U' ');
    return spaced.contains(U" pen ") || spaced.contains(U" stylus ");
}

}  // namespace

DeviceKind kind_from_class(std::uint32_t major, std::uint32_t minor) {
    switch (major) {
        case kComputer: return computer;
        case kPhone: return phone;
        case kAudioVideo: return look_up(kAudioVideoMinors, minor);
        case kPeripheral: return peripheral_kind(minor);
        case kWearable: return look_up(kWearableMinors, minor);
        default: return other;
    }
}

DeviceKind kind_from_appearance(std::uint32_t appearance) {
    // The category is above the low six bits, the subcategory in them. 961 is 15 * 64 + 1, so it
    // has category 15 and subcategory 1, a keyboard. 193 is 3 * 64 + 1, a watch, whose subcategory
    // is ignored.
    const std::uint32_t category = appearance >> 6;
    return category == kInputCategory ? look_up(kInputSubcategories, appearance & 63)
                                      : look_up(kAppearanceCategories, category);
}

// The caller must lower the case, since the parts are compared as they are. The pen test comes
// last, so "pen mouse" is a mouse.
DeviceKind kind_from_name(std::string_view lower_case_name) {
    for (const auto& [part, kind] : kNameParts) {
        if (lower_case_name.contains(part)) return kind;
    }
    return names_a_pen(lower_case_name) ? pen : other;
}

}  // namespace quillet::system
