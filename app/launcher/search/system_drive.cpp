#include "app/launcher/search/system_drive.hpp"

#include <winioctl.h>

#include <algorithm>
#include <span>

#include <fmt/format.h>

#include "app/platform/files.hpp"
#include "app/platform/native_path.hpp"
#include "base/scope_exit.hpp"
#include "base/text.hpp"
#include "base/wide.hpp"
#include "base/wide_buffer.hpp"

namespace quillet::launcher {
namespace {

/// FILE_ATTRIBUTE_RECALL_ON_OPEN, which MinGW lacks.
constexpr DWORD kRecallOnOpen = 0x40000;
constexpr DWORD kChangeBufferBytes = 512 * 1024;
constexpr DWORD kWatchedChanges =
    FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME | FILE_NOTIFY_CHANGE_LAST_WRITE;
constexpr STORAGE_BUS_TYPE kExternalBuses[]{BusTypeUsb, BusType1394, BusTypeSd, BusTypeMmc};

bool is_internal(char letter) {
    const UniqueHandle volume(CreateFileW(widen(fmt::format(R"(\\.\{}:)", letter)).c_str(), 0,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
    STORAGE_PROPERTY_QUERY query{.PropertyId = StorageDeviceProperty, .QueryType = PropertyStandardQuery};
    union {
        char with_texts[1024];
        STORAGE_DEVICE_DESCRIPTOR device;
    } answer{};
    DWORD size = 0;
    return volume &&
           DeviceIoControl(volume.get(), IOCTL_STORAGE_QUERY_PROPERTY, &query, sizeof query, &answer, sizeof answer,
                           &size, nullptr) &&
           std::ranges::count(kExternalBuses, answer.device.BusType) == 0;
}

/// Never while the table's lock is held, or queries would wait for a thread that hardly runs.
auto in_background() {
    SetThreadPriority(GetCurrentThread(), THREAD_MODE_BACKGROUND_BEGIN);
    return ScopeExit([] { SetThreadPriority(GetCurrentThread(), THREAD_MODE_BACKGROUND_END); });
}

DiskEntry disk_entry(std::string name, const FileInfo& info) {
    return {
        .name = std::move(name),
        .is_folder = info.is_folder(),
        .is_hidden = (info.attributes & FILE_ATTRIBUTE_HIDDEN) != 0,
        .is_link = info.is_link,
        .is_placeholder = (info.attributes & kRecallOnOpen) != 0,
        .changed_ticks = std::max(info.created_ticks, info.modified_ticks),
    };
}

std::vector<ChangeRecord> read_records(std::span<const std::byte> bytes) {
    constexpr std::size_t kHeaderBytes = offsetof(FILE_NOTIFY_INFORMATION, FileName);
    std::vector<ChangeRecord> records;
    while (bytes.size() >= kHeaderBytes) {
        const auto& given = *reinterpret_cast<const FILE_NOTIFY_INFORMATION*>(bytes.data());
        if (given.FileNameLength > bytes.size() - kHeaderBytes) break;
        ChangeRecord record{ChangeRecord::Action{given.Action},
                            narrow({given.FileName, given.FileNameLength / sizeof(wchar_t)})};
        if (records.empty() || records.back() != record) records.push_back(std::move(record));
        if (given.NextEntryOffset == 0 || given.NextEntryOffset > bytes.size()) break;
        bytes = bytes.subspan(given.NextEntryOffset);
    }
    return records;
}

UniqueHandle manual_event() {
    return UniqueHandle(CreateEventW(nullptr, TRUE, FALSE, nullptr));
}

DWORD wait_ms(std::optional<std::chrono::milliseconds> time) {
    return time ? static_cast<DWORD>(std::clamp<std::int64_t>(time->count(), 0, INFINITE - 1)) : INFINITE;
}

}  // namespace

std::vector<Path> fixed_drives() {
    std::vector<Path> roots;
    const DWORD present = GetLogicalDrives();
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        if ((present & (1u << (letter - 'A'))) == 0) continue;
        const std::string root = fmt::format("{}:\\", letter);
        if (GetDriveTypeW(widen(root).c_str()) == DRIVE_FIXED && is_internal(letter)) roots.emplace_back(root);
    }
    return roots;
}

SystemTree::SystemTree(const Path& root) : root_(fmt::format(R"(\\?\{}\)", trim_ascii(root.text(), "\\"))) {}

std::vector<DiskEntry> SystemTree::list(std::string_view folder) {
    const auto background = in_background();
    std::vector<DiskEntry> entries;
    if (auto listing = list_folder(Path(root_ + std::string(folder)))) {
        for (FolderEntry& entry : *listing)
            entries.push_back(disk_entry(std::move(entry.name), entry.info));
    }
    return entries;
}

std::optional<DiskEntry> SystemTree::describe(std::string_view path) {
    const auto background = in_background();
    const Path full(root_ + std::string(path));
    const Result<FileInfo> info = link_info(full);
    return info ? std::optional(disk_entry(std::string(full.name()), *info)) : std::nullopt;
}

std::string SystemTree::long_path(std::string_view path) {
    const std::wstring given = widen(root_ + std::string(path));
    const auto written_out = read_wide_text(
        [&](wchar_t* buffer, DWORD capacity) { return GetLongPathNameW(given.c_str(), buffer, capacity); });
    return std::string(strip_prefix(narrow(written_out.value_or(given)), root_).value_or(path));
}

SystemWatch::SystemWatch(const Path& root)
    : root_(root),
      stop_event_(manual_event()),
      read_event_(manual_event()),
      buffer_(kChangeBufferBytes / sizeof(DWORD)) {}

void SystemWatch::open() {
    if (is_open()) return;
    folder_ = UniqueHandle(CreateFileW(native_path(root_).c_str(), FILE_LIST_DIRECTORY,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                       FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr));
    if (folder_ && !begin_read()) close();
}

ReadOutcome SystemWatch::read_changes(std::optional<std::chrono::milliseconds> timeout) {
    if (!pending_ && !begin_read()) return give_up();
    const HANDLE events[]{stop_event_.get(), read_event_.get()};
    switch (WaitForMultipleObjects(std::size(events), events, FALSE, wait_ms(timeout))) {
        case WAIT_OBJECT_0: return {ReadOutcome::Kind::stopped};
        case WAIT_OBJECT_0 + 1: return finish_read();
        default: return {ReadOutcome::Kind::nothing};
    }
}

void SystemWatch::pause(std::chrono::milliseconds time) {
    WaitForSingleObject(stop_event_.get(), wait_ms(time));
}

void SystemWatch::stop() {
    stopped_ = true;
    SetEvent(stop_event_.get());
}

bool SystemWatch::begin_read() {
    overlapped_ = {.hEvent = read_event_.get()};
    pending_ = ReadDirectoryChangesW(folder_.get(), buffer_.data(), kChangeBufferBytes, TRUE, kWatchedChanges, nullptr,
                                     &overlapped_, nullptr);
    return pending_;
}

ReadOutcome SystemWatch::finish_read() {
    pending_ = false;
    DWORD size = 0;
    const bool read = GetOverlappedResult(folder_.get(), &overlapped_, &size, FALSE);
    if (!read && GetLastError() != ERROR_NOTIFY_ENUM_DIR) return give_up();
    if (!read || size == 0) return {ReadOutcome::Kind::overflow};
    const auto filled = std::as_bytes(std::span(buffer_)).first(std::min(size, kChangeBufferBytes));
    return {ReadOutcome::Kind::changes, read_records(filled)};
}

ReadOutcome SystemWatch::give_up() {
    close();
    return {ReadOutcome::Kind::failed};
}

void SystemWatch::close() {
    if (std::exchange(pending_, false)) {
        // Windows may write to the buffer until the read is over.
        DWORD size = 0;
        CancelIoEx(folder_.get(), &overlapped_);
        GetOverlappedResult(folder_.get(), &overlapped_, &size, TRUE);
    }
    folder_.reset();
}

}  // namespace quillet::launcher
