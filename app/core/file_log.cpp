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
    if (!make_private_dir(folder_)) return;
    if (const auto info = file_info(file_); info && info->size > kLargestLogBytes) std::ignore = remove_file(file_);
    std::ignore = append_to_file(file_, fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02} {}\n", now.year, now.month,
                                                    now.day, now.hour, now.minute, now.second, message));
}

}  // namespace quillet
