/*
 * Turns the cache's sums into one report and that report into JSON. A single pass over all sums
 * fills the days, the month's total and two maps, by model and by session. The maps are then
 * ranked into lists, which is also when the unpriced tokens, the sessions' projects and the
 * projected month are worked out. Model keys and agents are views, so the cache must stay
 * unchanged while a report is built.
 */
#include "app/spend/report.hpp"

#include <algorithm>
#include <map>
#include <tuple>

#include <fmt/format.h>

#include "app/spend/days.hpp"
#include "app/spend/prices.hpp"
#include "base/time.hpp"

namespace quillet::spend {
namespace {

constexpr std::size_t kMaxSessions = 30;

/// By agent and name.
using Models = std::map<std::pair<std::string_view, std::string_view>, Amount>;
using Sessions = std::map<std::uint64_t, SpendSession>;

void add(Amount& amount, const Sum& sum) {
    amount.usd += sum.usd;
    amount.tokens = add_tokens(amount.tokens, sum.tokens);
}

// Oldest first and without gaps, so that a day's place in the list is its distance from the first
// day shown.
std::vector<SpendDay> empty_days(std::int64_t today) {
    std::vector<SpendDay> days;
    for (std::int64_t day = today - kReportDays + 1; day <= today; ++day) {
        const CivilDate date = civil_from_days(day);
        days.push_back({{}, fmt::format("{:04}-{:02}-{:02}", date.year, date.month, date.day)});
    }
    return days;
}

double by_end_of_month(double usd_so_far, std::int64_t today) {
    const CivilDate date = civil_from_days(today);
    // In December, 12 / 12 adds a year and 12 % 12 + 1 gives January.
    const std::int64_t next_first = days_from_civil(date.year + date.month / 12, date.month % 12 + 1, 1);
    // Today counts as a full day: 30 dollars by the 10th of a month of 31 days give 30 / 10 * 31 =
    // 93.
    return usd_so_far / date.day * static_cast<double>(next_first - first_of_month(today));
}

std::vector<SpendModel> ranked(const Models& totals) {
    std::vector<SpendModel> models;
    for (const auto& [key, amount] : totals) {
        const auto [agent, name] = key;
        // The empty usage costs nothing; the call only asks whether the table has the name.
        models.push_back({amount, agent, std::string(name), price_of(name, {}).has_value()});
    }
    std::ranges::stable_sort(models, [](const SpendModel& a, const SpendModel& b) {
        // Swapping a and b puts more dollars first, then more tokens, while names still ascend.
        // Full ties keep the map's order, by agent.
        return std::tie(b.usd, b.tokens, a.name) < std::tie(a.usd, a.tokens, b.name);
    });
    return models;
}

/// A helper may run in a folder of its own, so a session's own place comes first, and then the earliest.
void name_projects(Sessions& sessions, const Cache& cache) {
    std::map<std::uint64_t, const Place*> best;
    for (const auto& [key, source] : cache) {
        for (const Place& place : source.places) {
            const Place*& kept = best[place.session];
            // False sorts before true: a session's own place since 200 beats a helper's since 100.
            if (!kept || std::tie(place.helper, place.since) < std::tie(kept->helper, kept->since)) kept = &place;
        }
    }
    for (auto& [key, session] : sessions) {
        // A session without any place gets a null here and keeps its empty project.
        if (const Place* place = best[key]) session.project = place->project;
    }
}

std::vector<SpendSession> latest(const Sessions& totals) {
    std::vector<SpendSession> sessions;
    for (const auto& [key, session] : totals) {
        sessions.push_back(session);
    }
    std::ranges::stable_sort(sessions, [](const SpendSession& a, const SpendSession& b) {
        return std::tie(b.at, a.project) < std::tie(a.at, b.project);
    });
    // Cut only after sorting, so the oldest go. Without the minimum, a short list would be padded
    // with blank sessions.
    sessions.resize(std::min(sessions.size(), kMaxSessions));
    return sessions;
}

template <class T>
Json list_of(const std::vector<T>& items, auto describe) {
    Json list = Json::array();
    for (const T& item : items) {
        list.push_back(describe(item));
    }
    return list;
}

Json day_json(const SpendDay& day) {
    return {{"day", day.day}, {"usd", day.usd}, {"tokens", day.tokens}};
}

Json model_json(const SpendModel& model) {
    return {
        {"agent", model.agent},   {"name", model.name},     {"usd", model.usd},
        {"tokens", model.tokens}, {"priced", model.priced},
    };
}

Json session_json(const SpendSession& session) {
    return {
        {"agent", session.agent}, {"project", session.project}, {"at", session.at},
        {"usd", session.usd},     {"tokens", session.tokens},
    };
}

}  // namespace

SpendReport build_report(const Cache& cache, std::int64_t today) {
    SpendReport report{.days = empty_days(today), .prices = kPricesDate};
    const std::int64_t first_shown = today - kReportDays + 1;
    const std::int64_t month_start = first_of_month(today);
    Models models;
    Sessions sessions;
    for (const auto& [key, source] : cache) {
        const std::string_view agent = source.codex ? "codex" : "claude";
        for (const Sum& sum : source.sums) {
            // Also keeps the index below within the list, whose last entry is today.
            const std::int64_t day = std::min(sum.day, today);
            if (day >= first_shown) add(report.days[day - first_shown], sum);
            // The days shown and the month are separate ranges: a sum from last month may still
            // fill a day, but goes no further.
            if (day < month_start) continue;
            add(report.month, sum);
            add(models[{agent, sum.model}], sum);
            SpendSession& session = sessions.try_emplace(sum.session, SpendSession{{}, agent}).first->second;
            add(session, sum);
            // Sums come in no order of time that this relies on, so the latest is sought.
            session.at = std::max(session.at, sum.at);
        }
    }

    // Taken once all sums are in, as it is a copy of the amount alone.
    report.today = report.days.back();
    report.heading = by_end_of_month(report.month.usd, today);
    report.models = ranked(models);
    for (const SpendModel& model : report.models) {
        if (!model.priced) report.unpriced = add_tokens(report.unpriced, model.tokens);
    }
    // Must come before `latest`, which copies the sessions and settles equal times by project.
    name_projects(sessions, cache);
    report.sessions = latest(sessions);
    return report;
}

void to_json(Json& json, const SpendReport& report) {
    json = {
        {"today", report.today.usd},
        {"month", report.month.usd},
        {"heading", report.heading},
        {"tokensToday", report.today.tokens},
        {"tokensMonth", report.month.tokens},
        {"unpriced", report.unpriced},
        {"days", list_of(report.days, day_json)},
        {"models", list_of(report.models, model_json)},
        {"sessions", list_of(report.sessions, session_json)},
        {"prices", report.prices},
    };
}

}  // namespace quillet::spend
