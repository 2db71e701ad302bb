#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "app/phone/store/sealed_file.hpp"
#include "base/guarded.hpp"

namespace quillet::phone {

/// A list of records in a sealed file, and its copy in memory. `Record` needs a `to_json`. Any thread.
template <class Record>
class SealedList {
public:
    using Records = std::vector<Record>;
    using Observer = std::function<void(const Records&)>;
    using Reader = Result<Record> (*)(const Json&);

    SealedList(Path path, Reader reader, std::string seal_refused, Log& log)
        : reader_(reader), file_(std::move(path), std::move(seal_refused), log) {}

    /// Empty for a file that is damaged or cannot be read. That is not remembered: the next call reads it again, and
    /// tells `recovered` if it then succeeds. Once the list is known, no call waits for the disk.
    [[nodiscard]] Records load(const Observer& recovered = nullptr) {
        if (std::optional<Records> known = known_.copy()) return *std::move(known);
        const std::lock_guard turn(file_mutex_);
        const Records records = current().value_or(Records());
        const bool missed_before = std::exchange(missed_, !known_.lock()->has_value());
        if (missed_before && !missed_ && recovered) recovered(records);
        return records;
    }

    /// Reads, edits and writes as one step, so that no change undoes another. After a failure all is as it was.
    /// `saved` is told the new lists in the order in which they were written. Neither callback may call `change`.
    [[nodiscard]] Result<void> change(const std::function<void(Records&)>& edit, const Observer& saved = nullptr) {
        const std::lock_guard turn(file_mutex_);
        ASSIGN_OR_RETURN(Records records, current());
        edit(records);
        RETURN_IF_ERROR(file_.write(Json(records)));
        known_.set(records);
        if (saved) saved(records);
        return {};
    }

private:
    /// Needs `file_mutex_` held.
    [[nodiscard]] Result<Records> current() {
        if (std::optional<Records> known = known_.copy()) return *std::move(known);
        Records records;
        ASSIGN_OR_RETURN(const auto found, file_.read([&](const Json& list) { return read_all(list, records); }));
        // Windows may refuse to unseal for a while, as when a domain user's keys are out of reach.
        if (found == SealedFile::Found::damage) return Records();
        known_.set(records);
        return records;
    }

    bool read_all(const Json& list, Records& records) const {
        if (!list.is_array()) return false;
        for (const Json& value : list) {
            Result<Record> record = reader_(value);
            if (!record) return false;
            records.push_back(*std::move(record));
        }
        return true;
    }

    const Reader reader_;
    std::mutex file_mutex_;
    SealedFile file_;
    /// The last `load` had to do without the file.
    bool missed_ = false;
    Guarded<std::optional<Records>> known_;
};

}  // namespace quillet::phone
