/*
 * Checks how raw Bluetooth and power readings become a list of devices: first the functions that
 * classify, clean and match single values, then the merging of records. The list tests share a
 * fixture whose cache keeps battery levels between calls to list() and whose clock moves by
 * advance() alone. No real device is asked: a request for a level is noted in reads, and the test
 * answers it with cache.store().
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/system/devices/device_list.hpp"
#include "app/system/devices/kinds.hpp"
#include "tests/support/manual_clock.hpp"

namespace quillet::system {
namespace {

using namespace std::chrono_literals;
using enum DeviceKind;
using std::nullopt;
using testing::ElementsAre;

TEST(DeviceKinds, FollowTheClassTheAppearanceOrTheName) {
    // A minor value can carry several marks at once: 0x30 holds both 0x10 and 0x20 and is a
    // keyboard, while 0x25 holds 0x20 and is still a pen, not a mouse.
    const std::tuple<int, int, DeviceKind> classes[] = {
        {1, 3, computer},   {2, 0, phone},       {4, 0, other},    {4, 6, headphones},  {4, 15, speaker},
        {4, 16, other},     {5, 0x10, keyboard}, {5, 0x20, mouse}, {5, 0x30, keyboard}, {5, 0x25, pen},
        {5, 0x41, gamepad}, {5, 0x50, other},    {7, 1, watch},    {7, 2, other}};
    for (const auto& [major, minor, kind] : classes)
        EXPECT_EQ(kind_from_class(major, minor), kind) << major << ' ' << minor;

    // The low six bits of an appearance are its subcategory. 0x3C0, 0x3C2 and 0x3C9 share one
    // category, so here the subcategory decides between mouse and other.
    const std::pair<int, DeviceKind> appearances[] = {{0, other},         {0xC1, watch},  {0x3C0, other},
                                                      {0x3C2, mouse},     {0x3C9, mouse}, {0x841, speaker},
                                                      {0x941, headphones}};
    for (const auto& [appearance, kind] : appearances)
        EXPECT_EQ(kind_from_appearance(appearance), kind) << appearance;

    // "pen" counts as a whole word, so penguin and pencil do not match, and ç is a letter rather
    // than a word break. Where two words match, buds win over mouse.
    const std::pair<const char*, DeviceKind> names[] = {{"slim pen", pen},      {"penguin speaker", speaker},
                                                        {"open stylus-2", pen}, {"pencil", other},
                                                        {"çpen", other},        {"mouse buds", headphones}};
    for (const auto& [name, kind] : names)
        EXPECT_EQ(kind_from_name(name), kind) << name;
}

TEST(DeviceRecords, NamesAndIdsHaveOneForm) {
    // LE- is taken off before LE_, each once: "LE-LE_Buds" loses both, while "LE_LE-Buds" keeps
    // the LE- that appears after its turn.
    EXPECT_EQ(clean_device_name(" LE_Keyboard Hands-Free AG Audio\u00a0"), "Keyboard");
    EXPECT_EQ(clean_device_name("LE-LE_Buds Hands-Free"), "Buds");
    EXPECT_EQ(clean_device_name("LE_LE-Buds"), "LE-Buds");

    EXPECT_EQ(parse_bluetooth_address("a4:c1:38:0d:ee:ff"), "A4C1380DEEFF");
    for (const char* text : {"00:00:00:00:00:00", "a4:c1:38:0d:ee", "a4:c1:38:0d:ee:ff:0"})
        EXPECT_EQ(parse_bluetooth_address(text), nullopt) << text;

    EXPECT_EQ(guid_text({0xA1, 0xB2, 0xC3, {1, 2, 3, 4, 5, 6, 7, 0xF8}}), "000000a1-00b2-00c3-0102-0304050607f8");
    EXPECT_EQ(guid_text({}), nullopt);
    EXPECT_EQ(guid_text({0, 0, 0, {255, 255, 255, 255, 255, 255, 255, 255}}), nullopt);

    EXPECT_EQ(instance_id_in(R"({2}.\\?\bthenum#{110b}_x#7&1#{6994}\src)"), R"(bthenum\{110b}_x\7&1)");
    EXPECT_EQ(instance_id_in(R"(#{1}\\?\bthenum#x)"), nullopt);
}

TEST(DeviceRecords, AnEndpointBelongsByItsContainersAndOnlyWithoutThemByAddress) {
    // Containers that are known must all agree, and then the address in the path is not consulted.
    // A path that is not Bluetooth fails even with the right containers.
    const std::string path = R"({2}.\\?\BTHenum#a4c1380deeff_000000000000#{1})";
    EXPECT_TRUE(endpoint_matches_device("c", {path, "c", "c"}));
    EXPECT_TRUE(endpoint_matches_device("c", {path, nullopt, "c"}));
    EXPECT_TRUE(endpoint_matches_device("A4C1380DEEFF", {path}));
    EXPECT_FALSE(endpoint_matches_device("c", {path, "c", "d"}));
    EXPECT_FALSE(endpoint_matches_device("c", {R"(\\?\usb#1)", "c", "c"}));
    EXPECT_FALSE(endpoint_matches_device("A4C1380DEEFF", {path, "c"}));
    // Each of these occurs in the path when case is ignored, so a plain search would accept them.
    // Lower case, the zero address, a part of an address and an empty id must all fail.
    for (const char* id : {"a4c1380deeff", "000000000000", "A4C1", ""})
        EXPECT_FALSE(endpoint_matches_device(id, {path})) << id;
}

TEST(DeviceSnapshot, TellsOfThePowerOnlyWhatIsKnown) {
    // 5400 seconds become 90 minutes. While charging the time is dropped, and 0xFFFFFFFF gives no
    // time either, but 0 percent is a real level and not a missing one.
    EXPECT_EQ(write_json(Json(battery_of({0, 1, 80, 5400}))), R"({"percent":80,"charging":false,"minutesLeft":90})");
    EXPECT_EQ(battery_of({1, 9, 80, 5400}), (Battery{80, true, nullopt}));
    EXPECT_EQ(battery_of({0, 1, 0, 0xFFFFFFFF}), (Battery{0, false, nullopt}));
    EXPECT_EQ(battery_of({1, 128, 100, 0}), nullopt);
    EXPECT_EQ(battery_of({0, 1, 255, 0}), nullopt);
}

TEST(DeviceSnapshot, SlowSnapshotsAreTakenRarely) {
    // Both values fit ten times the cost with a floor of three seconds: 250 ms would give just 2.5
    // s.
    EXPECT_EQ(watch_pause(250ms), 3s);
    EXPECT_EQ(watch_pause(1200ms), 12s);
}

AepDevice classic(std::string name, std::string address, DeviceKind kind, bool connected = false) {
    return {.id = "classic " + address, .name = name, .address = address, .connected = connected, .kind = kind};
}

AepDevice low_energy(std::string name, std::string address, bool connected = false) {
    return {.id = "le " + address, .name = name, .address = address, .le = true, .connected = connected};
}

struct DeviceList : testing::Test {
    std::vector<Device> list(const std::vector<AepDevice>& records, const std::vector<DevnodeBattery>& nodes = {}) {
        return device_list(records, nodes, cache);
    }

    ManualClock clock;
    std::vector<std::string> reads;
    // The cache refers to the clock and its callback to reads, so both are declared before it.
    BleBatteryCache cache{clock, [this](const std::string& id) { reads.push_back(id); }};
};

TEST_F(DeviceList, MergesByNameOnlyTheTwoSidesOfAHeadset) {
    const AepDevice buds = classic("Buds", "A", headphones);
    const AepDevice twin = low_energy("LE-BUDS", "B", true);
    // LE-BUDS matches Buds once its prefix is gone and case is ignored. The connected twin is not
    // asked for its battery.
    EXPECT_THAT(list({buds, twin}), ElementsAre(Device{"A", "Buds", headphones, false, nullopt, true}));
    EXPECT_THAT(reads, ElementsAre());

    // Two possible twins are ambiguous, so none is merged. In the next line the record with the
    // same address already fills the low energy side, which leaves the twin on its own. A mouse,
    // two low energy records and empty names do not pair up either.
    EXPECT_EQ(list({buds, twin, low_energy("Buds", "C")}).size(), 3u);
    EXPECT_EQ(list({buds, low_energy("Buds", "A"), twin}).size(), 2u);
    EXPECT_EQ(list({classic("Buds", "A", mouse), twin}).size(), 2u);
    EXPECT_EQ(list({low_energy("Buds", "A"), twin}).size(), 2u);
    EXPECT_EQ(list({classic("", "A", headphones), low_energy("", "B")}).size(), 2u);
}

TEST_F(DeviceList, TakesEachFactFromTheFirstRecordThatHasIt) {
    AepDevice second = low_energy("Slim Pen", "A", true);
    second.container_id = "c";
    const AepDevice without_ids{.name = "Lost"};
    // The blank name gives way to the second record's, the container becomes the id in place of
    // the address, and the record without ids is dropped.
    EXPECT_THAT(list({classic(" ", "A", other), without_ids, second}),
                ElementsAre(Device{"c", "Slim Pen", pen, true, nullopt, false}));
}

TEST_F(DeviceList, PutsTheConnectedFirstAndThenGoesByNameAndId) {
    std::string order;
    for (const Device& device : list({classic("Banana", "1", mouse), classic("apple", "3", mouse),
                                      classic("Apple", "2", mouse), classic("Zebra", "4", mouse, true)})) {
        order += device.id;
    }
    // Zebra is connected and leads. The two apples are equal without case, so id 2 comes before 3,
    // and Banana is last.
    EXPECT_EQ(order, "4231");
}

TEST_F(DeviceList, PrefersALowEnergyNodeAndThenTheLowestLevel) {
    AepDevice buds = classic("Buds", "AB12", headphones, true);
    buds.container_id = "c";
    std::vector<DevnodeBattery> nodes = {{"BTHENUM\\x", "c", 80},
                                         {"BTHENUM\\ab12", nullopt, 60},
                                         {"BTHLE\\x", "c", 0},
                                         {"BTHLE\\y", "c", 255},
                                         {"BTHLE\\AB12", "other", 5}};
    // 80 matches by container and 60 by address, so 60 is the lowest. The levels 0 and 255 are
    // passed over, and 5 belongs to another container although its address fits.
    EXPECT_EQ(list({buds}, nodes).at(0).battery, 60);
    nodes.push_back({"bthle\\z", "c", 90});
    EXPECT_EQ(list({buds}, nodes).at(0).battery, 90);
    buds.connected = false;
    EXPECT_EQ(list({buds}, nodes).at(0).battery, nullopt);
}

TEST_F(DeviceList, AsksADeviceEveryFiveMinutesAndForgetsItWhenItLeaves) {
    const auto level = [&](bool connected = true) { return list({low_energy("Mouse", "A", connected)}).at(0).battery; };
    EXPECT_EQ(level(), nullopt);
    cache.store("le A", 70);
    clock.advance(299s);
    EXPECT_EQ(level(), 70);
    EXPECT_THAT(reads, ElementsAre("le A"));

    // At 300 s a second read is asked for, while the old 70 stays in view until the answer comes.
    // The answer 101 is no percentage and clears the level, without a new read at once.
    clock.advance(1s);
    EXPECT_EQ(level(), 70);
    cache.store("le A", 101);
    EXPECT_EQ(level(), nullopt);
    EXPECT_EQ(reads.size(), 2u);

    // Leaving the list of connected devices drops the entry, so the late answer 50 is not kept and
    // the return asks again without waiting five minutes.
    EXPECT_EQ(level(false), nullopt);
    cache.store("le A", 50);
    EXPECT_EQ(level(), nullopt);
    EXPECT_EQ(reads.size(), 3u);
}

}  // namespace
}  // namespace quillet::system
