/*
 * Runs the system's folder picker on the calling thread and returns the chosen path. The apartment
 * is declared before the dialog and is therefore destroyed after it, so that COM is still there
 * when the dialog is released.
 */
#include "app/bridge/launch/folder_dialog.hpp"

#include <shobjidl.h>

#include "app/platform/com.hpp"
#include "app/platform/terminal.hpp"
#include "base/wide.hpp"

namespace quillet::bridge {
namespace {

void start_at(IFileOpenDialog& dialog, std::string_view folder) {
    ComPtr<IShellItem> item;
    // If the folder cannot be turned into a shell item, the dialog just opens where it would by
    // default.
    if (SUCCEEDED(SHCreateItemFromParsingName(widen(folder).c_str(), nullptr, __uuidof(IShellItem), item.put_void()))) {
        dialog.SetFolder(item.get());
    }
}

std::optional<std::string> chosen_folder(IFileOpenDialog& dialog) {
    ComPtr<IShellItem> item;
    CoString name;
    if (FAILED(dialog.GetResult(item.put())) || FAILED(item->GetDisplayName(SIGDN_FILESYSPATH, name.put()))) {
        return std::nullopt;
    }
    std::string path = narrow(name.get());
    if (!is_folder(path)) return std::nullopt;
    return path;
}

}  // namespace

std::optional<std::string> folder_dialog(HWND owner, std::string_view title, std::string_view start) {
    const Apartment apartment(Apartment::kSingleThreaded);
    const auto dialog = create_instance<IFileOpenDialog>(CLSID_FileOpenDialog);
    FILEOPENDIALOGOPTIONS options = 0;
    // The flags are added to those the dialog already has. FOS_FORCEFILESYSTEM limits the choice
    // to items with a real path, which chosen_folder asks for.
    if (!dialog || FAILED(dialog->GetOptions(&options)) ||
        FAILED(dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM))) {
        return std::nullopt;
    }
    dialog->SetTitle(widen(title).c_str());
    if (is_folder(start)) start_at(*dialog, start);
    // Cancelling is reported as a failure too, so a result is fetched only after a real choice.
    if (FAILED(dialog->Show(owner))) return std::nullopt;
    return chosen_folder(*dialog);
}

}  // namespace quillet::bridge
