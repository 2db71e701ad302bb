#include "app/platform/shell_launch.hpp"

#include <windows.h>

#include <shellapi.h>
#include <shlobj.h>

#include "app/platform/com.hpp"
#include "app/platform/errors.hpp"
#include "app/platform/native_path.hpp"
#include "app/platform/shell_objects.hpp"
#include "base/wide.hpp"
#include "base/wide_buffer.hpp"

namespace quillet {
namespace {

/// A working folder needs room for a backslash and the final zero.
constexpr std::size_t kLongestShellPath = MAX_PATH - 2;

bool fits_shell(const Path& path) {
    return widen(path.text()).size() <= kLongestShellPath;
}

Path short_path(const Path& path) {
    const std::wstring native = native_path(path);
    const auto shortened = read_wide_text(
        [&](wchar_t* buffer, DWORD capacity) { return GetShortPathNameW(native.c_str(), buffer, capacity); });
    return shortened ? path_from_native(*shortened) : path;
}

}  // namespace

Result<std::vector<InstalledApp>> installed_apps() {
    const Apartment apartment(Apartment::kSingleThreaded);
    ComPtr<IShellItem> folder;
    RETURN_IF_ERROR(check_hresult(
        SHGetKnownFolderItem(FOLDERID_AppsFolder, KF_FLAG_DEFAULT, nullptr, __uuidof(IShellItem), folder.put_void())));
    ComPtr<IEnumShellItems> items;
    RETURN_IF_ERROR(
        check_hresult(folder->BindToHandler(nullptr, BHID_EnumItems, __uuidof(IEnumShellItems), items.put_void())));

    std::vector<InstalledApp> found;
    for (ComPtr<IShellItem> item;;) {
        RETURN_IF_ERROR(check_hresult(items->Next(1, item.put(), nullptr)));
        if (!item) return found;
        std::optional<std::string> name = shell_item_name(*item, SIGDN_NORMALDISPLAY);
        std::optional<std::string> id = shell_item_name(*item, SIGDN_PARENTRELATIVEPARSING);
        if (name && id) found.push_back({*std::move(name), *std::move(id)});
    }
}

std::string app_parsing_name(std::string_view app_id) {
    return std::string(R"(shell:AppsFolder\)").append(app_id);
}

bool launch_app_by_id(std::string_view app_id) {
    const Apartment apartment(Apartment::kSingleThreaded);
    const ComPtr<IShellItem2> item = apps_folder_item(app_id);
    Unique<PIDLIST_ABSOLUTE, CoTaskMemFree> id_list;
    if (!item || FAILED(SHGetIDListFromObject(item.get(), id_list.put()))) return false;
    SHELLEXECUTEINFOW info{
        .cbSize = sizeof info,
        .fMask = SEE_MASK_IDLIST | SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI,
        .nShow = SW_SHOWNORMAL,
        .lpIDList = id_list.get(),
    };
    return ShellExecuteExW(&info);
}

Path shell_path(const Path& path) {
    // The shell would take a name that closes with a dot for the one without, another file.
    const Path exact = exact_path(path);
    const bool is_plain = !exact.text().starts_with(R"(\\?\)");
    if (is_plain && fits_shell(exact)) return exact;
    for (const Path& spelling : {short_path(exact.parent().value_or(Path())) / exact.name(), short_path(exact)}) {
        if (fits_shell(spelling) && exact_path(spelling) == spelling) return spelling;
    }
    return Path(narrow(native_path(exact)));
}

bool shell_execute(std::string_view parsing_name, const Path& folder) {
    const Apartment apartment(Apartment::kSingleThreaded);
    const std::wstring file = widen(parsing_name);
    // No process can start in a folder with a longer path.
    const std::wstring directory = fits_shell(folder) ? widen(folder.text()) : std::wstring();
    const auto execute = [&](const wchar_t* verb) {
        SHELLEXECUTEINFOW info{
            .cbSize = sizeof info,
            .fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI,
            .lpVerb = verb,
            .lpFile = file.c_str(),
            .lpDirectory = directory.c_str(),
            .nShow = SW_SHOWNORMAL,
        };
        return ShellExecuteExW(&info) != FALSE;
    };
    return execute(nullptr) || (GetLastError() == ERROR_NO_ASSOCIATION && execute(L"openas"));
}

}  // namespace quillet
