/*
 * Decides from given times alone when to ping, when to give a connection up and how long to wait
 * between attempts; it reads no clock itself.
 */
#include "app/phone/line/line_timing.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace quillet::phone {
namespace {

using namespace std::chrono_literals;

constexpr auto kPingInterval = 50s;
constexpr auto kLongestSilence = 75s;
constexpr auto kSteadyConnection = 60s;
constexpr std::array kBackoffs{1s, 3s, 8s, 20s, 45s, 90s, 180s};

}  // namespace

bool Pulse::dead(SteadyTime now) const {
    return now - heard_ > kLongestSilence;
}

bool Pulse::take_ping(SteadyTime now) {
    if (now - pinged_ < kPingInterval) return false;
    pinged_ = now;
    return true;
}

std::chrono::milliseconds Pulse::rest(SteadyTime now) const {
    // The extra millisecond is needed because dead asks for more than 75 seconds: at exactly 75
    // the line still counts as alive.
    const SteadyTime next = std::min<SteadyTime>(pinged_ + kPingInterval, heard_ + kLongestSilence + 1ms);
    // Rounded up so that the wait does not end just before something is due, and never negative.
    return std::max(std::chrono::ceil<std::chrono::milliseconds>(next - now), 0ms);
}

void Attempts::connection_lasted(std::chrono::steady_clock::duration time) {
    // Also forgets the last error, so the same one is logged again after a steady connection.
    if (time > kSteadyConnection) *this = Attempts();
}

bool Attempts::is_news(std::string_view error) {
    return std::exchange(last_error_, error) != error;
}

std::chrono::milliseconds Attempts::line_backoff(std::uint8_t random) {
    const std::chrono::seconds base = kBackoffs[count_];
    // Stays at the last entry, so later attempts keep using 180 seconds.
    count_ = std::min(count_ + 1, kBackoffs.size() - 1);
    // Adds up to 51 percent: a base of 3 seconds gives 3,000 ms for 0 and 4,530 ms for 255.
    return base.count() * (1000ms + random * 2ms);
}

}  // namespace quillet::phone
