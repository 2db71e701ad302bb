#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

#include "base/json.hpp"
#include "base/json_scanner.hpp"

namespace quillet {
namespace {

/// Also what keeps the recursion, here and in everything that later walks the value, within a small stack.
constexpr int kMaxDepth = 128;

template <class J>
using Members = std::vector<std::pair<std::string, J>>;

/// Each key keeps its first place and its last value. Returns whether any was repeated.
/// An ordered object's own insertion searches all members and copies them as it grows, so it is not used.
bool fill_object(Json::object_t& object, Members<Json>& members) {
    std::vector<std::size_t> by_key(members.size());
    std::iota(by_key.begin(), by_key.end(), 0);
    std::ranges::sort(by_key, {},
                      [&](std::size_t at) { return std::pair<std::string_view, std::size_t>(members[at].first, at); });
    for (std::size_t i = by_key.size(); i > 1; --i) {
        auto& [earlier_key, earlier] = members[by_key[i - 2]];
        auto& [later_key, later] = members[by_key[i - 1]];
        if (earlier_key == later_key) earlier = std::exchange(later, Json::value_t::discarded);
    }
    object.reserve(members.size());
    for (auto& [key, value] : members) {
        if (!value.is_discarded()) object.emplace_back(std::move(key), std::move(value));
    }
    return object.size() != members.size();
}

bool fill_object(SortedJson::object_t& object, Members<SortedJson>& members) {
    for (auto& [key, value] : members) {
        object.insert_or_assign(std::move(key), std::move(value));
    }
    return object.size() != members.size();
}

/// Each `read_` function returns false once the scanner holds an error.
template <class J>
class Reader {
public:
    Reader(std::string_view text, JsonOptions options) : scanner_(text), options_(options) {}

    Result<J> read_document() {
        J value;
        if (!read_value(value, 0) || !scanner_.expect_end()) return fail(scanner_.error());
        return value;
    }

private:
    bool read_value(J& value, int depth) {
        switch (scanner_.peek()) {
            case '{': return enter(depth) && read_object(value, depth + 1);
            case '[': return enter(depth) && read_array(value, depth + 1);
            case '"': value = J::value_t::string; return scanner_.read_string(value.template get_ref<std::string&>());
            case 't': value = true; return scanner_.expect("true");
            case 'f': value = false; return scanner_.expect("false");
            case 'n': value = nullptr; return scanner_.expect("null");
            default: return read_number(value);
        }
    }

    bool enter(int depth) { return depth < kMaxDepth || scanner_.refuse("nesting too deep"); }

    bool read_number(J& value) {
        JsonNumber number;
        if (!scanner_.read_number(number)) return false;
        std::visit([&](auto exact) { value = exact; }, number);
        return true;
    }

    bool read_array(J& value, int depth) {
        value = J::value_t::array;
        auto& items = value.template get_ref<typename J::array_t&>();
        return read_list('[', ']', [&] { return read_value(items.emplace_back(), depth); });
    }

    bool read_object(J& value, int depth) {
        Members<J> members;
        const auto read_member = [&] {
            auto& [key, item] = members.emplace_back();
            return scanner_.read_string(key) && scanner_.expect(":") && read_value(item, depth);
        };
        if (!read_list('{', '}', read_member)) return false;
        value = J::value_t::object;
        const bool repeats = fill_object(value.template get_ref<typename J::object_t&>(), members);
        return !(repeats && options_.refuse_repeated_keys) || scanner_.refuse("repeated key in the object that ends");
    }

    bool read_list(char open, char close, auto read_item) {
        scanner_.skip(open);
        if (scanner_.skip(close)) return true;
        do {
            if (!read_item()) return false;
        } while (scanner_.skip(','));
        return scanner_.expect({&close, 1});
    }

    JsonScanner scanner_;
    JsonOptions options_;
};

}  // namespace

Result<Json> read_json(std::string_view text, JsonOptions options) {
    return Reader<Json>(text, options).read_document();
}

Result<SortedJson> read_sorted_json(std::string_view text, JsonOptions options) {
    return Reader<SortedJson>(text, options).read_document();
}

}  // namespace quillet
