/*
 * Reads the use of every graphics engine through the Performance Data Helper. Opening takes the
 * first sample, and each later sample collects again and formats the rates since the one before.
 * Idle and invalid instances are dropped, and the names are copied into strings, so the result
 * does not depend on the buffer that the next sample overwrites.
 */
#include "app/system/figures/gpu_query.hpp"

#include <windows.h>

#include <pdh.h>
#include <pdhmsg.h>

#include "base/handle.hpp"
#include "base/utf8.hpp"
#include "base/wide.hpp"

namespace quillet::system {
namespace {

constexpr wchar_t kCounterPath[] = LR"(\GPU Engine(*)\Utilization Percentage)";

using Item = PDH_FMT_COUNTERVALUE_ITEM_W;

void close_query(PDH_HQUERY query) {
    PdhCloseQuery(query);
}

// Each instance carries its own status, and its value means something only under these two.
bool is_valid(const Item& item) {
    return item.FmtValue.CStatus == PDH_CSTATUS_VALID_DATA || item.FmtValue.CStatus == PDH_CSTATUS_NEW_DATA;
}

class EngineCounters final : public GpuQuery {
public:
    [[nodiscard]] bool open() {
        // Each step needs the one before it. The English variant finds the counter whatever the
        // display language. The closing collect gives the first call of sample a starting point.
        return PdhOpenQueryW(nullptr, 0, query_.put()) == ERROR_SUCCESS &&
               PdhAddEnglishCounterW(query_.get(), kCounterPath, 0, &counter_) == ERROR_SUCCESS && collect();
    }

    std::optional<std::vector<EngineUse>> sample() override {
        const auto items = collect() ? read_items() : std::nullopt;
        // Nothing stands for a failed reading; an empty list means that all engines were idle.
        if (!items) return std::nullopt;
        std::vector<EngineUse> uses;
        for (const Item& item : *items) {
            // Most of the hundreds of instances are idle.
            if (!is_valid(item) || item.FmtValue.doubleValue == 0) continue;
            if (std::string name = narrow(item.szName); is_valid_utf8(name)) {
                uses.push_back({std::move(name), item.FmtValue.doubleValue});
            }
        }
        return uses;
    }

private:
    [[nodiscard]] bool collect() { return PdhCollectQueryData(query_.get()) == ERROR_SUCCESS; }

    [[nodiscard]] std::optional<std::span<const Item>> read_items() {
        DWORD size = 0;
        DWORD count = 0;
        const auto read = [&](Item* items) {
            return static_cast<DWORD>(PdhGetFormattedCounterArrayW(counter_, PDH_FMT_DOUBLE, &size, &count, items));
        };
        // Without a buffer the call only tells the size it needs, and PDH_MORE_DATA is then the
        // expected answer.
        if (read(nullptr) != PDH_MORE_DATA) return std::nullopt;
        // The size is in bytes and covers the names too, so it is rounded up to whole items: 100
        // bytes at 24 an item make 5. The buffer never shrinks, which spares later samples the
        // allocation.
        buffer_.resize(std::max(buffer_.size(), size / sizeof(Item) + 1));
        if (read(buffer_.data()) != ERROR_SUCCESS) return std::nullopt;
        // Only the first count elements are items. Their name pointers lead into the same buffer,
        // so the span holds until the next read.
        return std::span(buffer_).first(count);
    }

    Unique<PDH_HQUERY, close_query> query_;
    PDH_HCOUNTER counter_ = nullptr;
    /// The items, and behind them their names.
    std::vector<Item> buffer_;
};

}  // namespace

std::unique_ptr<GpuQuery> open_gpu_query() {
    auto counters = std::make_unique<EngineCounters>();
    if (!counters->open()) return nullptr;
    return counters;
}

}  // namespace quillet::system
