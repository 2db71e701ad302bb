#include "hook/string_cut.hpp"

#include <algorithm>

#include "base/utf8.hpp"

namespace quillet::hook {
namespace {

void cut_diff_text(std::string& text, DiffBudget& budget) {
    if (cut_string(text, std::min(budget.bytes_left, kDiffTextLimitBytes))) budget.truncated = true;
    budget.bytes_left -= std::min(budget.bytes_left, text.size());
}

}  // namespace

bool cut_string(std::string& text, std::size_t limit) {
    if (text.size() <= limit) return false;
    text = cut_bytes(text, limit);
    return true;
}

void cut_all_strings(SortedJson& value) {
    if (value.is_string()) cut_string(value.get_ref<std::string&>(), kStringLimitBytes);
    if (!value.is_structured()) return;
    for (SortedJson& item : value)
        cut_all_strings(item);
}

bool has_long_string(const SortedJson& value) {
    if (const auto text = as_text(value)) return text->size() > kStringLimitBytes;
    return value.is_structured() && std::any_of(value.begin(), value.end(), has_long_string);
}

void cut_diff_strings(SortedJson& value, DiffBudget& budget, std::span<const std::string_view> text_keys) {
    if (!value.is_structured()) return cut_all_strings(value);
    for (auto item = value.begin(); item != value.end(); ++item) {
        if (value.is_object() && item->is_string() && std::ranges::find(text_keys, item.key()) != text_keys.end()) {
            cut_diff_text(item->get_ref<std::string&>(), budget);
        } else {
            cut_diff_strings(*item, budget, text_keys);
        }
    }
}

}  // namespace quillet::hook
