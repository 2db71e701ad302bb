// The name of a model as it is priced, as sums and recent records keep it.
#pragma once

#include <cstdint>
#include <string_view>

namespace quillet::spend {

/// What a record that names no model counts under.
inline constexpr std::string_view kUnknownModel = "unknown";

/// A model's name, which a first scan keeps hundreds of thousands of times: once in each sum and each recent record.
/// The names that the price table knows, and `kUnknownModel`, are not copied but point to the table's own, which lasts
/// as long as the program; any other name is a copy of its own on the heap. Most of the table's names are too long to
/// be kept within a standard string.
class ModelName {
public:
    ModelName() = default;
    explicit ModelName(std::string_view name);
    /// As a standard string may be: a literal stands for a name.
    ModelName(const char* name) : ModelName(std::string_view(name)) {}
    ModelName(const ModelName& other);
    ModelName(ModelName&& other) noexcept;
    ModelName& operator=(const ModelName& other);
    ModelName& operator=(ModelName&& other) noexcept;
    ~ModelName() { release(); }

    [[nodiscard]] std::string_view view() const { return {text_, size_}; }
    /// Wherever the text of a name is wanted.
    operator std::string_view() const { return view(); }

    friend bool operator==(const ModelName& name, std::string_view other) { return name.view() == other; }

private:
    void own(std::string_view name);
    void release();

    const char* text_ = "";
    std::uint32_t size_ = 0;
    bool owned_ = false;  ///< `text_` was allocated for this name alone.
};

}  // namespace quillet::spend
