#include "app/spend/model_name.hpp"

#include <string>
#include <string_view>
#include <utility>

#include <gtest/gtest.h>

#include "app/spend/prices.hpp"

namespace quillet::spend {
namespace {

// A name is the price table's own text or a copy of its own, and either kind outlives the text it was made from and
// keeps its text through every copy, move and assignment, over a name of the same kind or of the other.
TEST(ModelName, KeepsItsTextThroughCopiesAndMovesOfEitherKind) {
    const std::string_view names[] = {"claude-sonnet-4-5", kUnknownModel, "someone's own model", ""};
    for (const std::string_view first : names) {
        for (const std::string_view second : names) {
            std::string text(first);
            const ModelName name(text);
            text.assign(text.size(), 'x');
            ModelName other(second);
            other = name;
            EXPECT_EQ(other, first);
            ModelName moved(std::move(other));
            other = ModelName(second);
            EXPECT_EQ(other, second);
            other = std::move(moved);
            EXPECT_EQ(other, first);
            ModelName& same = other;
            other = same;
            EXPECT_EQ(other, first);
            EXPECT_EQ(name, first);
        }
    }
    EXPECT_EQ(ModelName("claude-sonnet-4-5").view().data(), priced_name("claude-sonnet-4-5")->data());
}

}  // namespace
}  // namespace quillet::spend
