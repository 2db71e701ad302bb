#include "app/platform/winrt_async.hpp"

#include <thread>

namespace quillet::winrt {
namespace {

constexpr std::chrono::milliseconds kPollPeriod{2};
constexpr std::chrono::milliseconds kStopCheckPeriod{100};

}  // namespace

void detail::End::reach() {
    const std::lock_guard lock(mutex_);
    reached_ = true;
    changed_.notify_all();
}

bool detail::End::wait(const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    // Not through a stop callback, whose destructor can miss its wake-up and block for good in MinGW's GCC 12.
    while (!reached_ && !stop.stop_requested())
        changed_.wait_for(lock, kStopCheckPeriod);
    return reached_;
}

Result<void> detail::poll_until_ended(const ComPtr<IAsyncInfo>& operation, std::chrono::milliseconds deadline) {
    const auto start = std::chrono::steady_clock::now();
    while (true) {
        ASSIGN_OR_RETURN(const AsyncStatus status, call(operation, &IAsyncInfo::get_Status));
        if (status != AsyncStatus::Started) return {};
        if (std::chrono::steady_clock::now() - start > deadline) break;
        std::this_thread::sleep_for(kPollPeriod);
    }
    operation->Cancel();
    return fail("timed out");
}

}  // namespace quillet::winrt
