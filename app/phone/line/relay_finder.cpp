/*
 * Decides which host and port the lines connect to. A loopback address in the environment wins and
 * is looked up on each call. Otherwise an answer of the web service that is younger than six hours
 * is used, and failing that the service is asked. Only a valid host name is remembered, so after a
 * 404 or a failure the next call asks again.
 */
#include "app/phone/line/relay_finder.hpp"

#include <algorithm>

#include "base/json.hpp"
#include "base/text.hpp"

namespace quillet::phone {
namespace {

using namespace std::chrono_literals;

constexpr auto kKnownFor = 6h;
constexpr std::size_t kMostReplyBytes = 4'096;
constexpr std::size_t kMostHostChars = 199;
constexpr std::size_t kIpv6Groups = 8;

template <class Integer>
std::optional<Integer> decimal(std::string_view text) {
    // Checked first, so a sign or a space is refused whatever the parser would accept.
    if (!std::ranges::all_of(text, is_ascii_digit)) return std::nullopt;
    return parse_integer<Integer>(text);
}

bool is_loopback_v4(std::string_view address) {
    // A leading zero would make the resolver read the number as octal.
    const auto is_octet = [](std::string_view part) {
        return decimal<std::uint8_t>(part) && (part.size() == 1 || part[0] != '0');
    };
    const auto parts = split(address, '.');
    return parts.size() == 4 && parts[0] == "127" && std::ranges::all_of(parts, is_octet);
}

/// How many groups of zeros the text holds; nothing when it holds anything else.
std::optional<std::size_t> zero_groups(std::string_view text) {
    if (text.empty()) return 0;
    const auto groups = split(text, ':');
    const auto is_zero = [](std::string_view group) { return group.size() <= 4 && decimal<int>(group) == 0; };
    return std::ranges::all_of(groups, is_zero) ? std::optional(groups.size()) : std::nullopt;
}

/// "::1" in any of its spellings, with or without a zone.
bool is_loopback_v6(std::string_view address) {
    if (const auto zoned = split_once(address, "%")) {
        if (!decimal<std::uint32_t>(zoned->second)) return false;
        address = zoned->first;
    }
    if (!address.ends_with('1')) return false;
    // With the last 1 turned into a 0, only zeros are left to check. "::1" becomes "::0", whose
    // halves count 0 and 1 groups, while "::11" becomes "::10" and fails.
    const std::string zeros = std::string(address.substr(0, address.size() - 1)) + '0';
    const auto halves = split_once(zeros, "::");
    if (!halves) return zero_groups(zeros) == kIpv6Groups;
    const auto before = zero_groups(halves->first);
    const auto after = zero_groups(halves->second);
    // The "::" stands for at least one group, so fewer than eight may be written out.
    return before && after && *before + *after < kIpv6Groups;
}

/// Only loopback, since this connection has no TLS.
std::optional<RelayTarget> local_relay(std::string_view text) {
    // The last colon, as an IPv6 address has its own: "[::1]:8080" gives "[::1]" and 8080.
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const std::string_view address = text.substr(0, colon);
    const auto port = decimal<std::uint16_t>(text.substr(colon + 1));
    if (!port) return std::nullopt;
    if (is_loopback_v4(address)) return RelayTarget{std::string(address), *port, false};
    const bool bracketed = address.starts_with('[') && address.ends_with(']');
    // Whatever the spelling, the host becomes "::1", without brackets or zone.
    if (bracketed && is_loopback_v6(address.substr(1, address.size() - 2))) return RelayTarget{"::1", *port, false};
    return std::nullopt;
}

bool is_host_name(std::string_view name) {
    const auto fits = [](char c) { return is_ascii_alnum(c) || c == '.' || c == '-'; };
    return name.size() <= kMostHostChars && name.contains('.') && std::ranges::all_of(name, fits);
}

}  // namespace

Result<std::optional<RelayTarget>> RelayFinder::find() {
    if (auto local = local_relay(env_("QUILLET_RELAY").value_or(std::string()))) return local;
    // A copy, so no lock is held during the request. Two callers that find nothing remembered may
    // both ask the service.
    const std::optional<Known> known = known_.copy();
    if (known && clock_.steady() - known->since < kKnownFor) return known->target;
    return ask_service();
}

Result<std::optional<RelayTarget>> RelayFinder::ask_service() {
    ASSIGN_OR_RETURN(
        const HttpsResponse reply,
        https_({.method = "GET", .host = service_host_, .path = "/line.json", .max_bytes = kMostReplyBytes}));
    if (reply.status == 404) return std::nullopt;
    // The service chooses only the host; port 443 and TLS are the struct's defaults.
    const RelayTarget target{ascii_lower(text_at(read_json(reply.body).value_or(Json()), "relay"))};
    if (reply.status != 200 || !is_host_name(target.host)) {
        return fail(service_host_ + " does not say where the relay is");
    }
    known_.set(Known{clock_.steady(), target});
    return target;
}

}  // namespace quillet::phone
