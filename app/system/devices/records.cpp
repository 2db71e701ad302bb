/*
 * Brings the ids, addresses, names and paths under which Windows lists a Bluetooth device to one
 * form, so that records from different places can be compared as strings. Container ids come out
 * in lower case and addresses as bare upper-case digits. The matching of audio endpoints relies on
 * both forms. The functions keep no state and answer from their arguments alone.
 */
#include "app/system/devices/records.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "base/text.hpp"
#include "base/unicode.hpp"

namespace quillet::system {
namespace {

constexpr std::string_view kNoContainer = "00000000-0000-0000-0000-000000000000";
constexpr std::string_view kComputerContainer = "00000000-0000-0000-ffff-ffffffffffff";
constexpr std::size_t kAddressDigits = 12;

constexpr std::string_view kNamePrefixes[] = {"LE-", "LE_"};
constexpr std::string_view kNameSuffixes[] = {" Hands-Free AG Audio", " Hands-Free AG", " Hands-Free"};

}  // namespace

std::optional<std::string> guid_text(const Guid& guid) {
    const auto& bytes = guid.data4;
    std::string text = fmt::format("{:08x}-{:04x}-{:04x}-{:02x}{:02x}-{:02x}", guid.data1, guid.data2, guid.data3,
                                   bytes[0], bytes[1], fmt::join(bytes.begin() + 2, bytes.end(), ""));
    if (text == kNoContainer || text == kComputerContainer) return std::nullopt;
    return text;
}

std::optional<std::string> parse_bluetooth_address(std::string_view text) {
    std::string digits = ascii_upper(text);
    std::erase_if(digits, [](char c) { return !is_ascii_hex(c); });
    // "aa:bb:cc:dd:ee:0f" becomes "AABBCCDDEE0F"; eleven or thirteen digits give nothing.
    if (digits.size() != kAddressDigits || digits.find_first_not_of('0') == std::string::npos) return std::nullopt;
    return digits;
}

std::string clean_device_name(std::string_view name) {
    name = trim(name);
    for (const std::string_view prefix : kNamePrefixes)
        name = strip_prefix(name, prefix).value_or(name);
    for (const std::string_view suffix : kNameSuffixes)
        name = strip_suffix(name, suffix).value_or(name);
    return std::string(trim(name));
}

std::optional<std::string> instance_id_in(std::string_view path) {
    const auto parts = split_once(path, R"(\\?\)");
    if (!parts) return std::nullopt;
    // The last "#{" starts the interface class. An earlier one can belong to the instance id, as
    // in "bthenum#{...}_x#7&1#{...}", which has to stay whole.
    const std::size_t interface_class = parts->second.rfind("#{");
    if (interface_class == std::string_view::npos) return std::nullopt;
    return replace_all(parts->second.substr(0, interface_class), "#", "\\");
}

bool endpoint_matches_device(std::string_view id, const AudioEndpointLink& link) {
    if (!contains_ignore_case(link.path, R"(\\?\bth)")) return false;
    if (link.endpoint_container || link.device_container) {
        // An unknown container does not object, but a known one that differs rules the device out,
        // even if the other agrees.
        const auto agrees = [id](const std::optional<std::string>& container) {
            return !container || *container == id;
        };
        return agrees(link.endpoint_container) && agrees(link.device_container);
    }
    // Only an id that is itself a bare address equals its parsed form. A container id has 32
    // digits, so it fails here and is not looked for in the path.
    return parse_bluetooth_address(id) == id && contains_ignore_case(link.path, id);
}

}  // namespace quillet::system
