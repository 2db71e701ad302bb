/*
 * Turns usage records into sums by day, model and session. `add_usage` dates a record, drops it
 * when it is too old or empty, and either holds it or passes it straight to `count_usage`, which
 * raises a recent record, passes over a known id or adds to a sum. The set of seen ids spans all
 * sources, so the order in which records are counted decides which source gets a shared one.
 */
#include "app/spend/usage.hpp"

#include <algorithm>

#include "app/spend/prices.hpp"
#include "base/text.hpp"

namespace quillet::spend {
namespace {

constexpr std::size_t kMaxRecent = 8;

Sum& sum_for(Source& source, std::int64_t day, std::string_view model, std::uint64_t session) {
    // From the end, where the sum of the line before lies.
    const auto found = std::find_if(source.sums.rbegin(), source.sums.rend(), [&](const Sum& sum) {
        return sum.day == day && sum.session == session && sum.model == model;
    });
    if (found != source.sums.rend()) return *found;
    return source.sums.emplace_back(Sum{.day = day, .model = ModelName(model), .session = session});
}

// Takes the larger of each count and adds only the growth to the sum. With input 100, an output
// that goes from 10 to 25 raises the total from 110 to 125, so 15 tokens are added. No count
// falls, so the subtraction cannot wrap.
void raise(Source& source, Recent& recent, const Used& used) {
    const Used& old = recent.used;
    const Used larger{
        .input = std::max(old.input, used.input),
        .output = std::max(old.output, used.output),
        .write = std::max(old.write, used.write),
        .write_long = std::max(old.write_long, used.write_long),
        .read = std::max(old.read, used.read),
    };
    if (larger == old) return;
    Sum& sum = sum_for(source, recent.day, recent.model, recent.session);
    sum.tokens = add_tokens(sum.tokens, larger.total() - old.total());
    sum.usd += price_of(recent.model, larger).value_or(0) - price_of(recent.model, old).value_or(0);
    recent.used = larger;
}

// The last folder of the path, where a worktree counts as the project it belongs to:
// `C:\work\quill\.claude\worktrees\fix` is cut to `C:/work/quill` and gives `quill`. A path of
// slashes alone gives an empty name.
std::string project_name(std::string_view cwd) {
    std::string folder = replace_all(cwd, "\\", "/");
    folder.resize(std::min(folder.size(), folder.find("/.claude/worktrees/")));
    folder.resize(folder.find_last_not_of('/') + 1);
    return folder.substr(folder.rfind('/') + 1);
}

}  // namespace

std::string_view ModelNames::keep(std::string_view name, std::string_view suffix) {
    if (!suffix.empty()) {
        joined_.assign(name).append(suffix);
        name = joined_;
    }
    if (!last_.empty() && last_ == name) return last_;
    const auto kept = names_.find(name);
    // The set's strings stay where they are when it grows, so the views handed out earlier remain
    // valid.
    last_ = kept != names_.end() ? *kept : *names_.emplace(name).first;
    return last_;
}

void add_usage(ScanContext& context, Source& source, const UsageRecord& record) {
    const std::int64_t day = context.local_day(record.at);
    if (day < context.min_day || record.used.total() == 0) return;
    HeldRecord dated{
        .day = day,
        .at = record.at,
        .id = record.id,
        .model = context.models.keep(record.model.empty() ? kUnknownModel : record.model),
        .session = record.session,
        .used = record.used,
    };
    if (context.held) return context.held->push_back(std::move(dated));
    count_usage(context.seen_ids, source, dated);
}

void count_usage(IdSet& seen_ids, Source& source, const HeldRecord& record) {
    // A record without an id cannot be known again, so it is counted each time it appears.
    if (record.id) {
        // Asked before `seen_ids`, which holds the recent ids too: the other way round, a reply
        // that is still growing would be passed over and its source marked as shared.
        if (const auto recent = std::ranges::find(source.recent, *record.id, &Recent::id);
            recent != source.recent.end()) {
            return raise(source, *recent, record.used);
        }
        // Reached also by an id of this same source that has left `recent`, as the first does when
        // a ninth new one comes.
        if (!seen_ids.insert(*record.id)) {
            source.shared = true;
            return;
        }
        if (source.recent.size() < kMaxRecent) {
            source.recent.emplace_back();
        } else {
            // In the place of the oldest, whose name is most often the new one's.
            std::rotate(source.recent.begin(), source.recent.begin() + 1, source.recent.end());
        }
        Recent& recent = source.recent.back();
        recent.id = *record.id;
        recent.day = record.day;
        if (recent.model != record.model) recent.model = ModelName(record.model);
        recent.session = record.session;
        recent.used = record.used;
    }

    Sum& sum = sum_for(source, record.day, record.model, record.session);
    sum.at = std::max(sum.at, record.at);
    // A model without a price still adds its tokens, at no cost.
    sum.usd += price_of(record.model, record.used).value_or(0);
    sum.tokens = add_tokens(sum.tokens, record.used.total());
    if (record.id) sum.ids.push_back(*record.id);
}

bool has_place(const Source& source, std::uint64_t session) {
    return std::ranges::find(source.places, session, &Place::session) != source.places.end();
}

void add_place(Source& source, std::uint64_t session, std::string_view cwd, std::uint64_t at, bool helper) {
    // An empty folder leaves the session without a place, so a later line can still name it.
    if (cwd.empty() || has_place(source, session)) return;
    source.places.push_back({session, project_name(cwd), at, helper});
}

}  // namespace quillet::spend
