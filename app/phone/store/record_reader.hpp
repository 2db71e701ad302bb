#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/json.hpp"

namespace quillet::phone {

/// Reads a record field by field, in its fields' order: from an object, whose other keys are ignored, or from an array
/// of the values. The first fault is kept for `finish`, and what is read after it means nothing.
class RecordReader {
public:
    template <class T>
    using Reader = Result<T> (*)(const Json&);

    explicit RecordReader(const Json& record);

    [[nodiscard]] std::string text(std::string_view key);
    [[nodiscard]] std::uint64_t number(std::string_view key);
    /// Required unless `absent` is given.
    [[nodiscard]] bool flag(std::string_view key, std::optional<bool> absent = std::nullopt);

    /// A record within this one, with its defaults when it is absent.
    template <class T>
    [[nodiscard]] T record(std::string_view key, Reader<T> read) {
        const Json* value = next(key, false);
        return value ? nested(key, read(*value)) : T();
    }

    /// Nothing when it is absent or null.
    template <class T>
    [[nodiscard]] std::optional<T> optional_record(std::string_view key, Reader<T> read) {
        const Json* value = next(key, false);
        if (!value || value->is_null()) return std::nullopt;
        return nested(key, read(*value));
    }

    template <class T>
    [[nodiscard]] Result<T> finish(T record) const {
        if (fault_) return fail(*fault_);
        return record;
    }

private:
    const Json* next(std::string_view key, bool required);
    void refuse(std::string_view key, std::string_view reason);

    template <class T>
    T nested(std::string_view key, Result<T> record) {
        if (!record) refuse(key, record.error().text);
        return std::move(record).value_or(T());
    }

    const Json& record_;
    std::size_t position_ = 0;
    std::optional<std::string> fault_;
};

}  // namespace quillet::phone
