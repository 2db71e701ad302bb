/*
 * Gives a test a folder of its own under the system's temporary folder, named with eight random
 * bytes in hex so that tests running side by side do not meet. Steps that can fail are unwrapped
 * with value(), which throws, except the removal at the end.
 */
#include "tests/support/temp_folder.hpp"

#include <algorithm>
#include <stdexcept>

#include "app/platform/crypto.hpp"
#include "app/platform/environment.hpp"
#include "app/platform/files.hpp"
#include "base/encoding.hpp"
#include "base/wide.hpp"

namespace quillet::test {

TempFolder::TempFolder() : path_(temp_dir() / ("quillet-test-" + hex_text(random_bytes(8)))) {
    create_folders(path_).value();
}

TempFolder::~TempFolder() {
    // A destructor must not throw, so a removal that fails, as with a file still locked, leaves
    // the folder behind.
    std::ignore = remove_tree(path_);
}

Path TempFolder::write(std::string_view name, std::string_view bytes) const {
    const Path file = path_ / name;
    create_folders(*file.parent()).value();
    write_file(file, bytes).value();
    return file;
}

std::string TempFolder::read(std::string_view name) const {
    return read_file(path_ / name).value();
}

std::vector<std::string> TempFolder::names(std::string_view subfolder) const {
    const std::vector<FolderEntry> entries = list_folder(path_ / subfolder).value();
    std::vector<std::string> names;
    for (const FolderEntry& entry : entries)
        names.push_back(entry.name);
    std::ranges::sort(names);
    return names;
}

UniqueHandle TempFolder::lock(std::string_view name) const {
    // Share mode 0 refuses other opens until the handle is closed. With OPEN_EXISTING the file
    // must have been written first.
    UniqueHandle file(
        CreateFileW(widen((path_ / name).text()).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file) throw std::runtime_error("cannot lock " + std::string(name));
    return file;
}

Folders TempFolder::folders() const {
    return Folders([this](std::string_view name) -> std::optional<std::string> {
        if (name == "USERPROFILE") return path_.text();
        if (name == "APPDATA") return (path_ / "roaming").text();
        if (name == "LOCALAPPDATA") return (path_ / "local").text();
        return std::nullopt;
    });
}

}  // namespace quillet::test
