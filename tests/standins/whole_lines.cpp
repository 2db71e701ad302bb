#include "tests/standins/whole_lines.hpp"

#include <windows.h>

#include <fmt/format.h>

#include "app/platform/errors.hpp"
#include "app/platform/files.hpp"
#include "base/fnv.hpp"
#include "base/handle.hpp"
#include "base/text.hpp"
#include "base/wide.hpp"

namespace quillet::standin {

Result<void> append_whole(const Path& file, std::string_view lines) {
    // A mutex, where a lock of the file would keep its readers out while it is held.
    const std::string name = fmt::format("Local\\quillet-standin-record-{:016x}", fnv1a(ascii_lower(file.text())));
    const UniqueHandle turn(CreateMutexW(nullptr, FALSE, widen(name).c_str()));
    if (!turn) return fail(last_error());
    // An abandoned turn is taken all the same: its holder has ended.
    const DWORD waited = WaitForSingleObject(turn.get(), INFINITE);
    if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) return fail(last_error());
    const Result<void> appended = append_to_file(file, lines);
    ReleaseMutex(turn.get());
    return appended;
}

}  // namespace quillet::standin
