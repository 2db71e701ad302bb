#include "app/bridge/session_table.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "base/text.hpp"

namespace quillet::bridge {
namespace {

constexpr std::size_t kMostSessions = 64;
constexpr std::size_t kLongestSessionIdBytes = 128;
constexpr std::size_t kMostAncestors = 16;

/// Their windows are the desktop's, never a session's.
constexpr std::array<std::string_view, 10> kStopList{"explorer.exe", "services.exe", "wininit.exe", "winlogon.exe",
                                                     "svchost.exe",  "smss.exe",     "csrss.exe",   "system",
                                                     "sihost.exe",   "userinit.exe"};

bool ends_chain(const ProcessEntry& process) {
    return std::ranges::find(kStopList, ascii_lower(process.name)) != kStopList.end();
}

std::vector<ProcessId> listed_parents(const Json& list) {
    std::vector<ProcessId> ids;
    if (!list.is_array()) return ids;
    for (const Json& element : list) {
        const std::optional<std::uint64_t> id = as_unsigned(element);
        if (id && std::in_range<ProcessId>(*id)) ids.push_back(static_cast<ProcessId>(*id));
        if (ids.size() == kMostAncestors) break;
    }
    return ids;
}

std::vector<ProcessId> walk_parent_pids(const std::vector<ProcessId>& ids, const ProcessTable& processes) {
    std::vector<ProcessId> chain;
    for (const ProcessId id : ids) {
        const auto process = processes.find(id);
        if (process == processes.end()) continue;
        if (ends_chain(process->second)) break;
        chain.push_back(id);
    }
    return chain;
}

std::vector<ProcessId> walk_from_client(ProcessId client, const ProcessTable& processes) {
    std::vector<ProcessId> chain;
    auto process = processes.find(client);
    while (process != processes.end() && chain.size() < kMostAncestors) {
        const ProcessId parent = process->second.parent;
        // Ids are reused, so parents can form a ring.
        if (parent == 0 || parent == client || std::ranges::find(chain, parent) != chain.end()) break;
        process = processes.find(parent);
        if (process == processes.end() || ends_chain(process->second)) break;
        chain.push_back(parent);
    }
    return chain;
}

bool is_session_id(std::string_view id) {
    return !id.empty() && id.size() <= kLongestSessionIdBytes &&
           std::ranges::all_of(id, [](char c) { return is_ascii_alnum(c) || c == '-' || c == '_'; });
}

}  // namespace

std::vector<ProcessId> session_chain(const Json& message, std::optional<ProcessId> client,
                                     const ProcessTable& processes) {
    const std::vector<ProcessId> listed = listed_parents(member(message, "quillet_parents"));
    if (!listed.empty() || !client) return walk_parent_pids(listed, processes);
    return walk_from_client(*client, processes);
}

std::optional<ProcessId> SessionTable::window_process(std::string_view session) const {
    const auto entries = entries_.lock();
    const auto entry = std::ranges::find(*entries, session, &Entry::session);
    return entry == entries->end() ? std::nullopt : entry->window_process;
}

bool SessionTable::is_new(std::string_view session) const {
    const auto entries = entries_.lock();
    return is_session_id(session) && std::ranges::find(*entries, session, &Entry::session) == entries->end();
}

void SessionTable::remember(std::string_view session, std::optional<ProcessId> window_process) {
    const auto entries = entries_.lock();
    // Two first messages of one session can be served side by side.
    std::erase_if(*entries, [&](const Entry& entry) { return entry.session == session; });
    entries->push_back({std::string(session), window_process});
    if (entries->size() > kMostSessions) entries->erase(entries->begin());
}

void SessionTable::forget(std::string_view session) {
    std::erase_if(*entries_.lock(), [&](const Entry& entry) { return entry.session == session; });
}

}  // namespace quillet::bridge
