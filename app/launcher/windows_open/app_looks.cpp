#include "app/launcher/windows_open/app_looks.hpp"

#include "app/platform/app_names.hpp"
#include "app/platform/shell_objects.hpp"
#include "base/path.hpp"
#include "base/unicode.hpp"

namespace quillet::launcher {
namespace {

constexpr int kIconPixels = 32;

std::optional<AppLook> look_in_apps_folder(const std::string& app_id) {
    const ComPtr<IShellItem2> item = apps_folder_item(app_id);
    if (!item) return std::nullopt;
    std::optional<std::string> name = shell_item_name(*item, SIGDN_NORMALDISPLAY);
    std::optional<std::string> icon = shell_item_icon(item, kIconPixels);
    if (!name || !icon) return std::nullopt;
    return AppLook{*std::move(name), std::move(icon)};
}

AppLook look_of_program(const std::string& image) {
    return {app_display_name(Path(image).name()), shell_item_icon(shell_item(image), kIconPixels)};
}

}  // namespace

AppLook AppLooks::of(const std::string& app_id, const std::string& image) {
    const std::pair key(app_id, to_lower(image));
    if (const auto known = known_.lock(); known->contains(key)) return known->at(key);

    std::optional<AppLook> look = look_in_apps_folder(app_id);
    if (!look) look = look_of_program(image);
    known_.lock()->insert_or_assign(key, *look);
    return *std::move(look);
}

}  // namespace quillet::launcher
