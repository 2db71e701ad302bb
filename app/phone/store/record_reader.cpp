#include "app/phone/store/record_reader.hpp"

#include <fmt/format.h>

#include "app/core/args.hpp"

namespace quillet::phone {

RecordReader::RecordReader(const Json& record) : record_(record) {
    if (!record.is_structured()) fault_ = type_mismatch(record, "an object");
}

std::string RecordReader::text(std::string_view key) {
    const Json* value = next(key, true);
    if (!value) return {};
    if (!value->is_string()) refuse(key, type_mismatch(*value, "a string"));
    return std::string(as_text(*value).value_or(""));
}

std::uint64_t RecordReader::number(std::string_view key) {
    const Json* value = next(key, true);
    if (!value) return 0;
    if (!as_unsigned(*value)) refuse(key, type_mismatch(*value, "a whole number"));
    return as_unsigned(*value).value_or(0);
}

bool RecordReader::flag(std::string_view key, std::optional<bool> absent) {
    const Json* value = next(key, !absent);
    if (!value) return absent.value_or(false);
    if (!value->is_boolean()) refuse(key, type_mismatch(*value, "a boolean"));
    return as_flag(*value).value_or(false);
}

const Json* RecordReader::next(std::string_view key, bool required) {
    if (fault_) return nullptr;
    if (record_.is_array()) {
        if (position_ < record_.size()) return &record_[position_++];
    } else if (const auto found = record_.find(key); found != record_.end()) {
        return &*found;
    }
    if (required) fault_ = fmt::format("missing field `{}`", key);
    return nullptr;
}

void RecordReader::refuse(std::string_view key, std::string_view reason) {
    fault_ = fmt::format("`{}`: {}", key, reason);
}

}  // namespace quillet::phone
