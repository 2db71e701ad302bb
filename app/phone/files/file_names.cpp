#include "app/phone/files/file_names.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "base/text.hpp"
#include "base/unicode.hpp"
#include "base/utf8.hpp"

namespace quillet::phone {
namespace {

constexpr std::size_t kMostNameChars = 120;
constexpr std::u32string_view kForbidden = U"<>:\"/\\|?*";
/// These turn the text around them back to front, so that "photo\u202Egpj.exe" shows as a picture's name.
constexpr std::u32string_view kTurning = U"\u061C\u200E\u200F\u202A\u202B\u202C\u202D\u202E\u2066\u2067\u2068\u2069";
constexpr std::string_view kDevices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
/// Windows takes the three superscripts for digits here.
constexpr std::u32string_view kPortDigits = U"0123456789\u00B9\u00B2\u00B3";

constexpr std::pair<std::string_view, std::string_view> kMimeTypes[] = {
    {"png", "image/png"},       {"jpg", "image/jpeg"},      {"jpeg", "image/jpeg"}, {"jfif", "image/jpeg"},
    {"webp", "image/webp"},     {"heic", "image/heic"},     {"gif", "image/gif"},   {"mp4", "video/mp4"},
    {"mov", "video/quicktime"}, {"pdf", "application/pdf"}, {"txt", "text/plain"},  {"md", "text/plain"},
};

bool names_device(std::string_view name) {
    // Windows ignores the spaces before the dot: "NUL .txt" is the device too.
    const std::string stem = ascii_upper(trim_ascii_end(name.substr(0, name.find('.')), " "));
    if (std::ranges::count(kDevices, stem) > 0) return true;
    if (!stem.starts_with("COM") && !stem.starts_with("LPT")) return false;
    const std::u32string port = decode_utf8(std::string_view(stem).substr(3));
    return port.size() == 1 && kPortDigits.contains(port[0]);
}

}  // namespace

std::string clean_incoming_name(std::string_view name) {
    name.remove_prefix(name.find_last_of("/\\") + 1);
    std::u32string chars = decode_utf8(take_chars(name, kMostNameChars));
    std::ranges::replace_if(
        chars, [](char32_t c) { return is_control(c) || kForbidden.contains(c) || kTurning.contains(c); }, U'_');
    const std::string replaced = encode_utf8(chars);
    const std::string_view clean = trim_ascii_end(trim(replaced), ". ");
    const bool needs_guard = clean.empty() || clean.starts_with('.') || names_device(clean);
    return fmt::format("{}{}", needs_guard ? "_" : "", clean);
}

std::string numbered_name(std::string_view name, std::uint64_t number) {
    if (number == 1) return std::string(name);
    const std::size_t dot = name.rfind('.');
    const std::string_view stem = dot == 0 ? name : name.substr(0, dot);
    return fmt::format("{} ({}){}", stem, number, name.substr(stem.size()));
}

std::string_view mime_type(const Path& path) {
    for (const auto& [extension, type] : kMimeTypes) {
        if (equals_ignore_case(path.extension(), extension)) return type;
    }
    return "application/octet-stream";
}

}  // namespace quillet::phone
