#include "app/launcher/search/actions.hpp"

#include "app/platform/files.hpp"
#include "app/platform/native_path.hpp"
#include "app/platform/png.hpp"
#include "app/platform/shell_items.hpp"
#include "app/platform/shell_launch.hpp"
#include "app/platform/shell_objects.hpp"

namespace quillet::launcher {
namespace {

constexpr SIZE kIconSize{32, 32};
constexpr std::uint64_t kMostIconPixels = 256 * 256;

IconSubject subject_at(const Path& path) {
    const Result<FileInfo> info = file_info(path);
    if (!info) return IconSubject::unknown;
    if (!info->is_folder()) return IconSubject::file;
    const bool marked = (info->attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_SYSTEM)) != 0;
    return marked ? IconSubject::marked_folder : IconSubject::folder;
}

std::string parsing_name(const ResultTarget& target) {
    return target.is_app ? app_parsing_name(target.text) : shell_path(Path(target.text)).text();
}

/// A packaged app has none.
std::optional<Path> program_of(const ResultTarget& app) {
    const Apartment apartment(Apartment::kSingleThreaded);
    const Path program(shell_item_target(shell_item(parsing_name(app))).value_or(std::string()));
    return program.is_absolute() ? std::optional(program) : std::nullopt;
}

}  // namespace

bool open_result(const ResultTarget& target) {
    if (target.is_app) return shell_execute(parsing_name(target), {});
    const Path path = exact_path(Path(target.text));
    return exists(path) && shell_execute(parsing_name(target), shell_path(path.parent().value_or(Path())));
}

bool show_result(const ResultTarget& target) {
    const std::optional<Path> path = target.is_app ? program_of(target) : exact_path(Path(target.text));
    return path && exists(*path) && show_in_folder(*path);
}

std::optional<std::string> result_icon(const ResultTarget& target, IconCache& cache) {
    const Path path(target.text);
    std::string key = target.is_app ? "app:" + target.text : icon_key(path, subject_at(exact_path(path)));
    if (auto known = cache.find(key)) return known;

    const auto pixels = shell_item_picture(parsing_name(target), kIconSize, SIIGBF_ICONONLY, kMostIconPixels);
    auto url = pixels ? png_data_url(*pixels) : std::nullopt;
    if (url) cache.add(std::move(key), *url);
    return url;
}

}  // namespace quillet::launcher
