#include "app/launcher/windows_open/picture_rules.hpp"

#include <climits>

#include <gtest/gtest.h>

namespace quillet::launcher {
namespace {

TEST(WindowPicture, LeavesOutTheBordersAndOnlyShrinks) {
    EXPECT_EQ(plan_picture({-8, -8, 1928, 1048}, {0, 0, 1920, 1040}),
              (PicturePlan{.whole = {1936, 1056}, .x = 8, .y = 8, .kept = {1920, 1040}, .output = {320, 173}}));
    EXPECT_EQ(plan_picture({10, 10, 210, 110}, {0, 0, 500, 500})->output, (Extent{200, 100}));
    EXPECT_EQ(plan_picture({0, 0, 1, 4000}, {0, 0, 1, 4000})->output, (Extent{1, 320}));
}

TEST(WindowPicture, RefusesTheEmptyAndTheHuge) {
    for (const PixelBox& window :
         {PixelBox{200, 0, 300, 100}, {0, 0, 8000, 6000}, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}})
        EXPECT_FALSE(plan_picture(window, {0, 0, 100, 100}));
}

}  // namespace
}  // namespace quillet::launcher
