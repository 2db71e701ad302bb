/*
 * Checks that unpaired surrogates survive the round trip through narrow and widen, while
 * narrow_lossy puts a replacement character for each.
 */
#include "base/wide.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace quillet {
namespace {

TEST(Wide, ANameWithUnpairedSurrogatesGoesBackToWindowsUnchanged) {
    const std::wstring name{L'ğ', 0xDC00, 0xD800, 0xD83D, 0xDE00, 0, 0xD800};
    EXPECT_EQ(widen(narrow(name)), name);
    EXPECT_EQ(narrow_lossy(name), std::string("ğ��😀") + '\0' + "�");
    EXPECT_EQ(widen("a\xFF"), L"a\uFFFD");
}

}  // namespace
}  // namespace quillet
