#include "app/integrations/saved_status_line.hpp"

#include <tuple>

#include "app/platform/files.hpp"
#include "base/utf8.hpp"

namespace quillet::integrations {

SavedStatusLine read_previous_statusline(const Folders& folders) {
    SavedStatusLine saved;
    for (const Path& path : {folders.statusline_previous_path(), folders.old_statusline_previous_path()}) {
        const Result<std::string> bytes = read_file(path);
        if (!bytes) continue;
        Result<Json> value = read_json(without_bom(*bytes));
        if (!value) break;
        if (!saved.value) saved.value.emplace(*std::move(value));
        saved.files.push_back(path);
    }
    return saved;
}

Result<Content> save_previous_statusline(const Json& status_line, const Folders& folders) {
    const Path path = folders.statusline_previous_path();
    const Result<std::string> earlier = read_file(path);
    if (!earlier && earlier.error().kind != ErrorKind::not_found) return fail(earlier.error());
    RETURN_IF_ERROR(create_folders(folders.dot_dir()));
    RETURN_IF_ERROR(write_atomically(path, write_pretty_json(status_line)));
    return earlier ? Content(*earlier) : Content();
}

void restore_previous_statusline(const Content& earlier, const Folders& folders) {
    const Path path = folders.statusline_previous_path();
    std::ignore = earlier ? write_atomically(path, *earlier) : remove_file(path);
}

void remove_previous_statusline(const SavedStatusLine& saved) {
    for (const Path& path : saved.files)
        std::ignore = remove_file(path);
}

}  // namespace quillet::integrations
