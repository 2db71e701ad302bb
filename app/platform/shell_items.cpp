#include "app/platform/shell_items.hpp"

#include <shlobj.h>

#include <vector>

#include "app/platform/com.hpp"
#include "app/platform/errors.hpp"
#include "app/platform/shell_launch.hpp"
#include "app/platform/shell_objects.hpp"
#include "base/scope_exit.hpp"
#include "base/wide.hpp"

namespace quillet {
namespace {

using IdList = Unique<PIDLIST_ABSOLUTE, ILFree>;

/// A path that the shell does not know is left out.
std::vector<IdList> item_id_lists(std::span<const Path> paths) {
    std::vector<IdList> lists;
    for (const Path& path : paths) {
        if (IdList list{ILCreateFromPathW(widen(shell_path(path).text()).c_str())}) lists.push_back(std::move(list));
    }
    return lists;
}

Result<void> check_object(HRESULT status, bool given) {
    return check_hresult(SUCCEEDED(status) && !given ? E_POINTER : status);
}

Result<ComPtr<IDataObject>> data_object_of(std::span<const Path> paths) {
    const std::vector<IdList> lists = item_id_lists(paths);
    std::vector<PCIDLIST_ABSOLUTE> lent;
    for (const IdList& list : lists)
        lent.push_back(list.get());

    ComPtr<IShellItemArray> items;
    const HRESULT listed = SHCreateShellItemArrayFromIDLists(static_cast<UINT>(lent.size()), lent.data(), items.put());
    RETURN_IF_ERROR(check_object(listed, static_cast<bool>(items)));
    ComPtr<IDataObject> data;
    const HRESULT bound = items->BindToHandler(nullptr, BHID_DataObject, IID_IDataObject, data.put_void());
    RETURN_IF_ERROR(check_object(bound, static_cast<bool>(data)));
    return data;
}

}  // namespace

std::optional<Path> known_folder(const GUID& id) {
    CoString text;
    if (FAILED(SHGetKnownFolderPath(id, 0, nullptr, text.put()))) return std::nullopt;
    return Path(narrow(text.get()));
}

bool show_in_folder(const Path& path) {
    const Apartment apartment(Apartment::kSingleThreaded);
    const std::vector<IdList> lists = item_id_lists({&path, 1});
    return !lists.empty() && SUCCEEDED(SHOpenFolderAndSelectItems(lists.front().get(), 0, nullptr, 0));
}

std::optional<Pixels> shell_item_picture(std::string_view name, SIZE size, SIIGBF flags, std::uint64_t max_pixels) {
    const Apartment apartment(Apartment::kSingleThreaded);
    return shell_item_pixels(shell_item(name), size, flags, max_pixels);
}

Result<bool> drag_files(HWND window, std::span<const Path> paths) {
    RETURN_IF_ERROR(check_hresult(OleInitialize(nullptr)));
    const ScopeExit leave_ole([] { OleUninitialize(); });

    // The drag follows the button's state, which only the thread that saw the press knows.
    const DWORD owner = GetWindowThreadProcessId(window, nullptr);
    AttachThreadInput(GetCurrentThreadId(), owner, TRUE);
    const ScopeExit detach([owner] { AttachThreadInput(GetCurrentThreadId(), owner, FALSE); });

    ASSIGN_OR_RETURN(const ComPtr<IDataObject> data, data_object_of(paths));
    DWORD effect = DROPEFFECT_NONE;
    RETURN_IF_ERROR(check_hresult(SHDoDragDrop(nullptr, data.get(), nullptr, DROPEFFECT_COPY, &effect)));
    return effect != DROPEFFECT_NONE;
}

}  // namespace quillet
