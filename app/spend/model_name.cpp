/*
 * Holds a name as pointer, length and ownership flag: construction chooses between pointing at
 * lasting text and copying, and copies and moves pass that choice on.
 */
#include "app/spend/model_name.hpp"

#include <algorithm>
#include <utility>

#include "app/spend/prices.hpp"

namespace quillet::spend {

ModelName::ModelName(std::string_view name) : size_(static_cast<std::uint32_t>(name.size())) {
    if (name == kUnknownModel) {
        text_ = kUnknownModel.data();
    } else if (const std::optional<std::string_view> priced = priced_name(name)) {
        text_ = priced->data();
    } else if (!name.empty()) {
        own(name);
    }
}

ModelName::ModelName(const ModelName& other) : text_(other.text_), size_(other.size_) {
    // Owned text needs a second buffer, or both destructors would delete the same one.
    if (other.owned_) own(other.view());
}

ModelName::ModelName(ModelName&& other) noexcept
    : text_(std::exchange(other.text_, "")),
      size_(std::exchange(other.size_, 0)),
      owned_(std::exchange(other.owned_, false)) {}

ModelName& ModelName::operator=(const ModelName& other) {
    // The copy is complete before the old text goes, so a failed allocation leaves this name
    // unchanged.
    if (this != &other) *this = ModelName(other);
    return *this;
}

ModelName& ModelName::operator=(ModelName&& other) noexcept {
    if (this != &other) {
        release();
        text_ = std::exchange(other.text_, "");
        size_ = std::exchange(other.size_, 0);
        owned_ = std::exchange(other.owned_, false);
    }
    return *this;
}

// Leaves `size_` to the constructors, which set it first. No zero ends the copy.
void ModelName::own(std::string_view name) {
    char* copy = new char[name.size()];
    std::ranges::copy(name, copy);
    text_ = copy;
    owned_ = true;
}

void ModelName::release() {
    if (owned_) delete[] text_;
    text_ = "";
    size_ = 0;
    owned_ = false;
}

}  // namespace quillet::spend
