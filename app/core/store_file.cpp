#include "app/core/store_file.hpp"

#include "app/platform/files.hpp"
#include "app/platform/local_time.hpp"
#include "app/platform/security.hpp"

namespace quillet {
namespace {

constexpr int kMostCopiesOfOneSecond = 100;

Path folder_of(const Path& path) {
    const Path parent = path.parent().value_or(Path());
    return parent.empty() ? Path(".") : parent;
}

std::optional<Path> find_copy(const Path& folder, std::string_view prefix, std::string_view bytes) {
    for (const FolderEntry& entry : list_folder(folder).value_or(std::vector<FolderEntry>())) {
        if (!entry.name.starts_with(prefix) || entry.info.size != bytes.size()) continue;
        if (const Path copy = folder / entry.name; read_file(copy) == bytes) return copy;
    }
    return std::nullopt;
}

}  // namespace

Result<Path> keep_copy(const Path& path, std::string_view kind, std::string_view bytes) {
    const Path folder = folder_of(path);
    const std::string prefix = fmt::format("{}.{}-", path.name(), kind);
    if (auto earlier = find_copy(folder, prefix, bytes)) return *std::move(earlier);

    const std::string name = prefix + file_stamp(local_now());
    for (int attempt = 0; attempt < kMostCopiesOfOneSecond; ++attempt) {
        const Path copy = folder / (attempt == 0 ? name : fmt::format("{}-{}", name, attempt));
        const Result<void> created = create_new_file(copy, bytes);
        if (created) return copy;
        if (created.error().kind != ErrorKind::already_exists) return fail(created.error());
    }
    return fail(fmt::format("too many copies named {}", name), ErrorKind::already_exists);
}

Result<std::optional<std::string>> StoreFile::read() {
    const std::lock_guard lock(mutex_);
    Result<std::string> bytes = read_file(path_);
    unread_ = !bytes && bytes.error().kind != ErrorKind::not_found;
    if (unread_) return fail(std::move(bytes).error());
    return bytes ? std::optional(*std::move(bytes)) : std::nullopt;
}

Result<Path> StoreFile::set_aside(std::string_view bytes) {
    const std::lock_guard lock(mutex_);
    Result<Path> copy = keep_copy(path_, "corrupt", bytes);
    unread_ = !copy;
    return copy;
}

Result<void> StoreFile::write(std::string_view bytes) {
    const std::lock_guard lock(mutex_);
    RETURN_IF_ERROR(make_private_dir(folder_of(path_)));
    if (unread_) RETURN_IF_ERROR(keep_unread_file());
    unread_ = false;
    return write_atomically(path_, bytes);
}

Result<void> StoreFile::keep_unread_file() {
    const Result<std::string> bytes = read_file(path_);
    if (!bytes) {
        const Error& error = bytes.error();
        if (error.kind == ErrorKind::not_found) return {};
        return fail(fmt::format("{} still can't be read, so it is left as it is: {}", path_.text(), error.text),
                    error.kind);
    }
    ASSIGN_OR_RETURN(const Path copy, keep_copy(path_, "unread", *bytes));
    log_.write_log("{} was never loaded — kept as {}", path_.text(), copy.text());
    return {};
}

}  // namespace quillet
