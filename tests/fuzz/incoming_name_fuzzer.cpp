/*
 * Cleans arbitrary bytes into a file name and checks that Windows would keep it as written: one
 * name, short enough, and no device. The numbered form, made from the cleaned name, must pass the
 * same checks.
 */
#include <algorithm>

#include "app/phone/files/file_names.hpp"
#include "base/fatal.hpp"
#include "base/text.hpp"
#include "base/utf8.hpp"
#include "tests/fuzz/fuzz.hpp"

namespace quillet {
namespace {

constexpr std::size_t kLongestWindowsName = 255;
constexpr std::string_view kSomeDevices[] = {"con", "prn", "aux", "nul", "conin$", "conout$", "com1", "lpt0", "com¹"};

void check(const std::string& name) {
    const auto is_plain = [](unsigned char c) { return c >= ' ' && !std::string_view(R"(<>:"/\|?*)").contains(c); };
    ensure(is_valid_utf8(name) && std::ranges::all_of(name, is_plain), "a name holds no path and no stream");
    ensure(!name.empty() && utf8_to_utf16(name).size() <= kLongestWindowsName, "a name fits");
    ensure(name.front() != '.' && name.back() != '.' && name.back() != ' ', "Windows keeps the name as it is");
    // These characters steer the direction of text: after U+202E, `gpj.exe` shows as `exe.jpg`.
    const auto turns = [](char32_t c) {
        return c == U'\u061C' || c == U'\u200E' || c == U'\u200F' || (c >= U'\u202A' && c <= U'\u202E') ||
               (c >= U'\u2066' && c <= U'\u2069');
    };
    ensure(std::ranges::none_of(decode_utf8(name), turns), "a name shows in the order in which it is written");
    // An extension or spaces do not hide a device: `NUL .txt` gives the stem `nul`.
    const std::string stem = ascii_lower(trim_ascii(split(name, '.')[0], " "));
    ensure(std::ranges::count(kSomeDevices, stem) == 0, "a name is no device");
}

}  // namespace

void fuzz_one(std::string_view input) {
    const std::string name = phone::clean_incoming_name(input);
    check(name);
    check(phone::numbered_name(name, 1000));
}

}  // namespace quillet
