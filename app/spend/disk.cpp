#include "app/spend/disk.hpp"

#include "app/platform/files.hpp"
#include "app/platform/native_path.hpp"

namespace quillet::spend {
namespace {

/// A scan reads each file straight through, and reading on from where the last read ended costs the system much less
/// than a read at an offset. The first read of a stretch moves there first. Any other read, or one that fails, goes by
/// offset, and so does every read after it.
class DiskFile final : public OpenFile {
public:
    explicit DiskFile(File file) : file_(std::move(file)) {}

    Result<std::size_t> read_at(std::uint64_t offset, std::span<char> buffer) override {
        if (offset != 0 && position_ == 0 && file_.seek(offset)) position_ = offset;
        if (offset != position_) return read_by_offset(offset, buffer);
        const Result<std::size_t> read = file_.read_next(buffer);
        if (!read) return read_by_offset(offset, buffer);
        position_ += *read;
        return read;
    }

    std::unique_ptr<OpenFile> reopen() override {
        auto again = file_.reopen();
        return again ? std::make_unique<DiskFile>(*std::move(again)) : nullptr;
    }

private:
    static constexpr std::uint64_t kUnknown = ~std::uint64_t{0};

    Result<std::size_t> read_by_offset(std::uint64_t offset, std::span<char> buffer) {
        position_ = kUnknown;
        return file_.read_at(offset, buffer);
    }

    File file_;
    std::uint64_t position_ = 0;  ///< Where the next plain read starts.
};

/// A folder's listing lags behind a file that is being written, so each file is asked; only a link is opened for it.
Result<FileInfo> current_info(const Path& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    const bool plain = GetFileAttributesExW(native_path(path).c_str(), GetFileExInfoStandard, &data) &&
                       !(data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT);
    return plain ? FileInfo::from(data, 0) : file_info(path);
}

}  // namespace

std::vector<FileSource::Entry> Disk::list(const Path& folder) {
    std::vector<Entry> entries;
    for (FolderEntry& entry : list_folder(folder).value_or(std::vector<FolderEntry>())) {
        entries.push_back({std::move(entry.name), entry.info.is_folder() && !entry.info.is_link});
    }
    return entries;
}

std::optional<FileSource::State> Disk::state(const Path& file) {
    const auto info = current_info(file);
    if (!info) return std::nullopt;
    return State{info->size, static_cast<std::uint64_t>(info->modified_ms())};
}

std::unique_ptr<OpenFile> Disk::open(const Path& file) {
    auto opened = File::open(file);
    return opened ? std::make_unique<DiskFile>(*std::move(opened)) : nullptr;
}

}  // namespace quillet::spend
