#include "app/integrations/saved_status_line.hpp"

#include <tuple>

#include "app/platform/files.hpp"
#include "base/utf8.hpp"

namespace quillet::integrations {
namespace {

std::optional<Json> parse(const Result<std::string>& bytes) {
    if (!bytes) return std::nullopt;
    Result<Json> value = read_json(without_bom(*bytes));
    if (!value) return std::nullopt;
    return std::make_optional(*std::move(value));
}

}  // namespace

std::optional<Json> read_previous_statusline(const Folders& folders) {
    const Result<std::string> bytes = read_file(folders.statusline_previous_path());
    return parse(bytes ? bytes : read_file(folders.old_statusline_previous_path()));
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

void remove_previous_statusline(const Folders& folders) {
    for (const Path& path : {folders.statusline_previous_path(), folders.old_statusline_previous_path()}) {
        if (parse(read_file(path))) std::ignore = remove_file(path);
    }
}

}  // namespace quillet::integrations
