#include "app/launcher/search/app_list.hpp"

namespace quillet::launcher {
namespace {

using namespace std::chrono_literals;

constexpr auto kFreshFor = 600s;
constexpr auto kRetry = 30s;

}  // namespace

AppList::AppList(Reader reader, const Clock& clock, Log& log)
    : reader_(std::move(reader)),
      clock_(clock),
      log_(log),
      state_({std::make_shared<std::vector<AppEntry>>(), clock.steady() + kFreshFor}),
      worker_(log, "search", [this](Wakeup& wakeup) {
          do {
              refresh();
          } while (wakeup.wait());
      }) {}

AppList::Apps AppList::current() {
    const auto state = state_.lock();
    if (const SteadyTime now = clock_.steady(); now >= state->next_refresh) {
        state->next_refresh = now + kFreshFor;
        worker_.wake();
    }
    return state->apps;
}

void AppList::refresh() {
    Result<std::vector<AppEntry>> apps = reader_();
    if (apps && !apps->empty()) {
        state_.lock()->apps = std::make_shared<std::vector<AppEntry>>(*std::move(apps));
        return;
    }
    state_.lock()->next_refresh = clock_.steady() + kRetry;
    if (!apps) log_.write_log("search: no apps: {}", apps.error().text);
}

}  // namespace quillet::launcher
