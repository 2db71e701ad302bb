/*
 * Answers the "talk_read" command with one page of an agent's transcript. The agent's name selects
 * the format and the folder to search, and the session id selects the file; the file's length then
 * decides which window of bytes is read and cut into entries. Paths that were found are kept in
 * `talk_paths_`, which calls on different threads share behind its lock, so that paging through a
 * session does not search the folders each time.
 */
#include "app/bridge/talk/transcripts.hpp"

#include <algorithm>

#include "app/platform/files.hpp"
#include "base/text.hpp"

namespace quillet::bridge {
namespace {

constexpr std::size_t kMaxIdBytes = 100;
/// Year, month and day.
constexpr int kCodexFolderLevels = 3;

std::optional<TalkSource> source_of(std::string_view agent) {
    if (agent.empty() || agent == "claude-desktop") return TalkSource::claude;
    if (agent == "codex") return TalkSource::codex;
    return std::nullopt;
}

/// The id comes from a phone and becomes part of a path.
bool is_session_id(std::string_view id) {
    return !id.empty() && id.size() <= kMaxIdBytes &&
           std::ranges::all_of(id, [](char c) { return is_ascii_alnum(c) || c == '-'; });
}

// A folder that is missing or cannot be listed counts as empty, so a search goes on with the next
// one instead of failing.
std::vector<FolderEntry> entries_of(const Path& folder) {
    return list_folder(folder).value_or(std::vector<FolderEntry>());
}

std::optional<Path> find_in_projects(const Path& projects, std::string_view file_name) {
    for (const FolderEntry& project : entries_of(projects)) {
        if (Path path = projects / project.name / file_name; is_file(path)) return path;
    }
    return std::nullopt;
}

/// Newest first, as that is where the live sessions are.
std::optional<Path> find_by_date(const Path& folder, int levels, std::string_view name_end) {
    std::vector<FolderEntry> entries = entries_of(folder);
    // Names are compared as text, which follows the dates as long as months and days have two
    // digits: "10" comes before "09" here, but would come after "9".
    std::ranges::sort(entries, std::greater(), &FolderEntry::name);
    for (const FolderEntry& entry : entries) {
        const Path path = folder / entry.name;
        // Counts the folder levels still to go down: 3 in "sessions", 2 in a year, 1 in a month
        // and 0 in a day, where the files themselves are.
        if (levels > 0) {
            if (auto found = find_by_date(path, levels - 1, name_end)) return found;
        } else if (entry.name.ends_with(name_end) && is_file(path)) {
            return path;
        }
    }
    return std::nullopt;
}

Json page_json(const TalkPage& page) {
    Json said = Json::array();
    for (const TalkEntry& entry : page.said)
        said.push_back({{"who", entry.who}, {"text", entry.text}, {"at", entry.at}});
    return {
        {"said", std::move(said)}, {"from", page.from}, {"to", page.to}, {"older", page.older}, {"fresh", page.fresh}};
}

}  // namespace

void Transcripts::register_commands(CommandTable& table) {
    table.on_pool("talk_read", [this](const Args& args) -> Result<Json> {
        const std::string& agent = args.text("agent");
        const std::string& id = args.text("id");
        const auto after = args.optional_uint64("after");
        const auto before = args.optional_uint64("before");
        ASSIGN_OR_RETURN(const TalkPage page, talk_read(agent, id, after, before));
        return page_json(page);
    });
}

Result<TalkPage> Transcripts::talk_read(std::string_view agent, const std::string& id,
                                        std::optional<std::uint64_t> after, std::optional<std::uint64_t> before) {
    const std::optional<TalkSource> source = source_of(agent);
    if (!source) return fail("this agent keeps no history Quillet can read");
    // The id is checked before `locate` builds a path from it. A malformed id gets the same answer
    // as an unknown session.
    const std::optional<Path> path = is_session_id(id) ? locate(*source, id) : std::nullopt;
    if (!path) return fail("no history for this session");

    ASSIGN_OR_RETURN(const File file, File::open(*path));
    ASSIGN_OR_RETURN(const std::uint64_t length, file.size());
    const TalkWindow window = talk_window(length, after, before);
    ASSIGN_OR_RETURN(const std::string bytes, file.read_at(window.start, window.size));
    return talk_page(window, bytes, *source);
}

std::optional<Path> Transcripts::locate(TalkSource source, const std::string& id) {
    const std::pair key(source, id);
    Path known;
    if (const auto paths = talk_paths_.lock(); paths->contains(key)) known = paths->at(key);
    // The lock is already released here, so other calls need not wait for the disk. A remembered
    // file that has since gone is searched for anew.
    if (!known.empty() && is_file(known)) return known;

    const std::string file_name = id + ".jsonl";
    std::optional<Path> found =
        source == TalkSource::codex
            ? find_by_date(folders_.codex_dir() / "sessions", kCodexFolderLevels, "-" + file_name)
            : find_in_projects(folders_.claude_dir() / "projects", file_name);
    // A failed search is not remembered, so a session whose file appears later is still found.
    if (found) talk_paths_.lock()->insert_or_assign(key, *found);
    return found;
}

}  // namespace quillet::bridge
