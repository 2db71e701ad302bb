/*
 * Checks the plain rules behind the media controls: timelines to seconds and back, the time of an
 * item, the type of a cover, and volume levels. Plain values go in and results are compared, so no
 * player or audio device is needed. Timelines count 100 ns ticks, and several cases sit at the
 * ends of the 64-bit range.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "app/system/media/now_playing.hpp"
#include "app/system/media/volume.hpp"

namespace quillet::system {
namespace {

using namespace std::literals;

constexpr std::int64_t kSecond = 10'000'000;
constexpr std::int64_t kEpoch = 116'444'736'000'000'000;
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr WallTime kNow{1000s};

TEST(NowPlaying, CountsFromTheStartAndNeverBelowZeroOrAroundTheEnd) {
    // Plain subtraction would wrap the last two cases to 1 and -1 ticks. The result is held
    // between 0 and kMax ticks instead.
    const struct {
        std::int64_t start, mark;
        double seconds;
    } cases[] = {{kSecond, 7 * kSecond / 2, 2.5}, {kSecond, 0, 0}, {kMax, kMin, 0}, {kMin, kMax, 922'337'203'685.4775}};
    for (const auto& [start, mark, seconds] : cases) {
        const NowPlaying item = now_playing_of({.start = start, .position = mark, .end = mark}, kNow);
        EXPECT_DOUBLE_EQ(item.position, seconds) << start;
        EXPECT_DOUBLE_EQ(item.duration, seconds) << start;
    }
}

TEST(NowPlaying, BelievesThePlayersTimeOnlyWhenItIsPast) {
    EXPECT_EQ(now_playing_of({.updated = kEpoch + 5 * kSecond + 5000}, kNow).at, 5000.5);
    // kEpoch itself counts as no time, and 1001 s lies after kNow, so both give kNow's 1,000,000
    // ms.
    for (const std::int64_t updated : {kMin, std::int64_t{0}, kEpoch, kEpoch + 1001 * kSecond, kMax})
        EXPECT_EQ(now_playing_of({.updated = updated}, kNow).at, 1'000'000) << updated;
    EXPECT_EQ(now_playing_of({}, WallTime(-5s)).at, 0);
}

TEST(NowPlaying, SeeksWithinWhatTheTimelineCanHold) {
    EXPECT_EQ(seek_target(5, 1.5), 5 + 15'000'000);
    EXPECT_EQ(seek_target(5, -5), 5);
    EXPECT_EQ(seek_target(5, std::nullopt), 5);
    EXPECT_EQ(seek_target(5, std::nan("")), 5);
    EXPECT_EQ(seek_target(5, 1e308), kMax);
    EXPECT_EQ(seek_target(kMax - 1, 1), kMax);
    // The offset is limited to kMax before it is added, and kMin + kMax is -1.
    EXPECT_EQ(seek_target(kMin, 1e30), -1);
}

TEST(NowPlaying, KnowsACoverByItsFirstBytes) {
    EXPECT_EQ(sniff_image_mime("\xFF\xD8\xFF"), "image/jpeg");
    EXPECT_EQ(sniff_image_mime("\x89PNG\r\n\x1A\n"), "image/png");
    // The sv suffix keeps the zero bytes; a plain C string would end after RIFF.
    EXPECT_EQ(sniff_image_mime("RIFF\0\0\0\0WEBP"sv), "image/webp");
    EXPECT_EQ(cover_data_url("BM"), "data:image/bmp;base64,Qk0=");
    for (const std::string_view other : {"", "GIF89a", "RIFF", "RIFF1234WAVE", "\xFF\xD8", "<svg/>"})
        EXPECT_EQ(cover_data_url(other), std::nullopt) << other;
}

TEST(Volume, ConvertsLevelsWithinTheirRange) {
    // Rounds to the nearest percent: 0.125 is 12.5 and gives 13.
    for (const auto& [scalar, percent] :
         {std::pair(0.996f, 100), {0.004f, 0}, {0.125f, 13}, {-1, 0}, {1e30f, 100}, {NAN, 0}})
        EXPECT_EQ(percent_of(scalar), percent) << scalar;
    EXPECT_EQ(scalar_of(25), 0.25f);
    EXPECT_EQ(scalar_of(150), 1.0f);
    EXPECT_EQ(scalar_of(-20), 0.0f);
    // Too large for a float, so there is no value, whereas 150 is merely limited.
    EXPECT_EQ(scalar_of(1e39), std::nullopt);
}

TEST(Volume, MergesAProgramsSessionsAndKeepsTheSixThatMatter) {
    const SessionLevel sessions[] = {
        {"Zebra.exe", 0.3f, true},
        {"echo.exe", 1},
        {"ZEBRA.EXE", 0.8f, false, true},
        {"zebra.exe", 0.55f, true},
        {"Delta.exe", 1},
        {std::nullopt, 0.5f, true},
        {"alpha.exe", 1},
        {"foxtrot.exe", 1},
        {"bravo.exe", 1},
        {"Yak.exe", 1, false, true},
    };
    // Names match without regard to case. Programs with a session whose last flag is set come
    // first, then the system's, then the rest by name, so echo.exe and foxtrot.exe drop out.
    const std::vector<VolumeApp> apps = mixer_apps(sessions);
    std::string keys;
    for (const VolumeApp& app : apps)
        keys += app.key + ' ';
    ASSERT_EQ(keys, "yak.exe zebra.exe system alpha.exe bravo.exe delta.exe ");
    // The loudest of 30, 80 and 55 percent counts.
    EXPECT_EQ(apps[1], (VolumeApp{"zebra.exe", "Zebra", 80, false}));
    EXPECT_EQ(apps[2], (VolumeApp{"system", "", 50, true}));
}

}  // namespace
}  // namespace quillet::system
