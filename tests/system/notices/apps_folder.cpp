/*
 * Answers requests for an item of the Apps folder with the program of one registered app. The
 * constructor fills the_entry, create_item reads it on whatever thread asks, and the destructor
 * empties it. The entry is shared by the whole process, so two objects must not live at once.
 */
#include "tests/system/notices/apps_folder.hpp"

#include <windows.h>

#include <shlobj.h>

#include "base/guarded.hpp"
#include "base/wide.hpp"

namespace quillet::test {
namespace {

struct Entry {
    std::wstring app_id;
    std::wstring program;
    int refused = 0;
};

// A thread without COM makes the query fail and so counts as not single-threaded.
bool in_single_threaded_apartment() {
    APTTYPE type{};
    APTTYPEQUALIFIER qualifier{};
    return SUCCEEDED(CoGetApartmentType(&type, &qualifier)) && (type == APTTYPE_STA || type == APTTYPE_MAINSTA);
}

Guarded<Entry> the_entry;

HRESULT WINAPI create_item(REFKNOWNFOLDERID folder, DWORD, PCWSTR name, REFIID iid, void** item) {
    // Works on a copy, so the lock is not held during the shell call.
    const Entry entry = the_entry.copy();
    *item = nullptr;
    // Checked before the apartment, so that requests for other items are not counted as refused.
    if (folder != FOLDERID_AppsFolder || name != entry.app_id) return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    if (!in_single_threaded_apartment()) {
        ++the_entry.lock()->refused;
        return RPC_E_WRONG_THREAD;
    }
    return SHCreateItemFromParsingName(entry.program.c_str(), nullptr, iid, item);
}

}  // namespace

AppsFolderEntry::AppsFolderEntry(std::string_view app_id, const Path& program) {
    the_entry.set({widen(app_id), widen(program.text())});
}

AppsFolderEntry::~AppsFolderEntry() {
    the_entry.set({});
}

int AppsFolderEntry::refused() const {
    return the_entry.copy().refused;
}

}  // namespace quillet::test

// The linker takes this for the import, and leaves the shell's own function alone.
extern "C" {
decltype(&SHCreateItemInKnownFolder) __imp_SHCreateItemInKnownFolder = quillet::test::create_item;
}
