/*
 * Turns pairs of samples into loads in per cent. The processor sampler keeps its last sample and
 * measures from it, or takes a fresh pair when that one is missing or old. The graphics counter
 * keeps a query open between calls, reuses a load that is very recent, and gives the query up when
 * it goes unasked. Each class holds its mutex through a whole call, pauses included, so a second
 * caller waits and then profits from the first one's sample.
 */
#include "app/system/figures/load.hpp"

#include <algorithm>
#include <map>

#include "base/text.hpp"

namespace quillet::system {
namespace {

using namespace std::chrono_literals;
using std::chrono::milliseconds;

constexpr auto kCpuSampleLifetime = 10s;
constexpr auto kCpuFirstSpan = 250ms;
constexpr auto kGpuShortestSpan = 200ms;
constexpr auto kGpuKeptOpen = 10s;
constexpr auto kGpuRetryAfter = 60s;

double load_between(const CpuTimes& first, const CpuTimes& second) {
    // Without progress there is no span to divide by, and the load is 0.
    if (second.total <= first.total) return 0;
    const auto idle = static_cast<double>(second.idle - std::min(first.idle, second.idle));
    // If the total grew by 1000 and the idle time by 750, the load is 25.
    return std::clamp(100 - idle * 100 / static_cast<double>(second.total - first.total), 0.0, 100.0);
}

// For the instance name shown at EngineUse this gives "0x00000000_0x0000D1A7_phys_0". A name
// without these marks gives an empty text, so such names share one adapter.
std::string_view adapter_of(std::string_view instance) {
    const auto luid = split_once(instance, "_luid_");
    const auto engine = luid ? split_once(luid->second, "_eng_") : std::nullopt;
    return engine ? engine->first : "";
}

std::string_view engine_type_of(std::string_view instance) {
    const auto type = split_once(instance, "_engtype_");
    // Instances of the same name are numbered: "3D#1".
    return type ? type->second.substr(0, type->second.find('#')) : "";
}

}  // namespace

double CpuSampler::cpu_load() {
    const std::lock_guard lock(mutex_);
    if (!last_ || clock_.steady() - sampled_at_ >= kCpuSampleLifetime) {
        last_ = read_();
        pause_(kCpuFirstSpan);
    }
    // The new sample becomes the start of the next span. If a read fails the answer is 0, and a
    // missing last sample makes the next call start afresh.
    const std::optional<CpuTimes> first = std::exchange(last_, read_());
    sampled_at_ = clock_.steady();
    return first && last_ ? load_between(*first, *last_) : 0;
}

double busiest_engine(std::span<const EngineUse> uses) {
    // Uses are summed over processes by adapter and engine type: 30 and 25 on 3D beside 40 on Copy
    // give 55. As only positive values are added, the highest running sum is also the highest
    // final one. The keys are views into the names in uses.
    std::map<std::pair<std::string_view, std::string_view>, double> sums;
    double highest = 0;
    for (const auto& [instance, percent] : uses) {
        if (percent > 0) highest = std::max(highest, sums[{adapter_of(instance), engine_type_of(instance)}] += percent);
    }
    return std::min(highest, 100.0);
}

bool GpuCounter::open() {
    const std::lock_guard lock(mutex_);
    // Counts as being asked, so that the counters are not closed between this call and `gpu_load`.
    asked_at_ = clock_.steady();
    // False covers two cases: the counters are open already, or the last failure is less than a
    // minute old.
    if (query_ || (failed_at_ && asked_at_ - *failed_at_ < kGpuRetryAfter)) return false;
    query_ = open_();
    load_.reset();
    // The clock is read again because opening takes time, and the span must start at the first
    // sample.
    asked_at_ = sampled_at_ = clock_.steady();
    failed_at_ = query_ ? std::nullopt : std::optional(sampled_at_);
    return query_ != nullptr;
}

std::optional<double> GpuCounter::gpu_load() {
    const std::lock_guard lock(mutex_);
    if (!query_) return std::nullopt;
    asked_at_ = clock_.steady();
    // Within 200 ms of the last sample a known load is returned as it is. Just after an opening
    // there is none, so 50 ms after it the call waits the other 150.
    if (const auto span = asked_at_ - sampled_at_; span < kGpuShortestSpan) {
        if (load_) return load_;
        pause_(std::chrono::ceil<milliseconds>(kGpuShortestSpan - span));
    }
    const auto uses = query_->sample();
    if (!uses) return std::nullopt;
    sampled_at_ = clock_.steady();
    load_ = busiest_engine(*uses);
    return load_;
}

std::optional<milliseconds> GpuCounter::close_if_unused() {
    const std::lock_guard lock(mutex_);
    // Rounded up, so that a remainder below a millisecond does not count as none and close the
    // counters early.
    const auto left = std::chrono::ceil<milliseconds>(asked_at_ + kGpuKeptOpen - clock_.steady());
    if (left <= 0ms) query_.reset();
    return query_ ? std::optional(left) : std::nullopt;
}

void GpuCounter::close() {
    const std::lock_guard lock(mutex_);
    query_.reset();
}

}  // namespace quillet::system
