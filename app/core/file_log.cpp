#include "app/core/file_log.hpp"

#include "app/platform/files.hpp"
#include "app/platform/local_time.hpp"
#include "app/platform/security.hpp"

namespace quillet {
namespace {

constexpr std::uint64_t kLargestLogBytes = 1'000'000;

}  // namespace

void FileLog::append(std::string_view message) {
    const std::lock_guard lock(mutex_);
    const CivilTime now = local_now();
    const Result<FileInfo> info = file_info(file_);
    // Protecting the folder costs far more than the line, and every hook event writes one. It is done again only when
    // the file has gone, as the folder may have gone with it.
    if (!info || !folder_protected_) folder_protected_ = make_private_dir(folder_).has_value();
    if (!folder_protected_) return;
    if (info && info->size > kLargestLogBytes) std::ignore = remove_file(file_);
    std::ignore = append_to_file(file_, fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02} {}\n", now.year, now.month,
                                                    now.day, now.hour, now.minute, now.second, message));
}

}  // namespace quillet
