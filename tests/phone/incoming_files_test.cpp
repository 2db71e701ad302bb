#include "app/phone/files/incoming_files.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/platform/files.hpp"
#include "tests/support/manual_clock.hpp"
#include "tests/support/temp_folder.hpp"

namespace quillet::phone {
namespace {

using namespace ::testing;
using namespace std::chrono_literals;

struct Receiving : Test {
    std::string receive(std::string_view name, std::string_view bytes) {
        const std::string token = files.begin(name, bytes.size()).value();
        for (const char& byte : bytes)
            EXPECT_TRUE(files.append(token, {&byte, 1}));
        return std::string(files.end(token, true).value().name());
    }

    test::TempFolder folder;
    ManualClock clock;
    std::function<std::optional<Path>()> downloads = [this] { return folder.path(); };
    IncomingFiles files{downloads, clock};
};

TEST_F(Receiving, AFileTakesNoOthersPlaceAndIsMarked) {
    folder.write("Quillet/PHOTO.jpg", "mine");
    folder.write("Quillet/photo (2).jpg/inside", "");

    EXPECT_EQ(receive("photo.jpg", "new"), "photo (3).jpg");
    EXPECT_EQ(receive("photo.jpg", ""), "photo (4).jpg");

    EXPECT_EQ(folder.read("Quillet/PHOTO.jpg"), "mine");
    EXPECT_EQ(folder.read("Quillet/photo (3).jpg"), "new");
    EXPECT_EQ(folder.read("Quillet/photo (3).jpg:Zone.Identifier"), "[ZoneTransfer]\r\nZoneId=3\r\n");
    EXPECT_THAT(folder.names("Quillet"), Not(Contains(EndsWith(".part"))));
}

TEST_F(Receiving, NothingIsLeftOfAFileThatIsNotWhole) {
    const std::string lacking = files.begin("a", 3).value();
    EXPECT_TRUE(files.append(lacking, "ab"));
    EXPECT_EQ(files.append(lacking, "cd").error().text, "more than was announced");
    EXPECT_FALSE(files.end(lacking, true));

    const std::string called_off = files.begin("a", 1).value();
    EXPECT_TRUE(files.append(called_off, "a"));
    EXPECT_FALSE(files.end(called_off, false));
    EXPECT_FALSE(files.end(called_off, true));

    EXPECT_EQ(files.begin("a", (8ULL << 30) + 1).error().text, "too large");
    EXPECT_THAT(folder.names("Quillet"), IsEmpty());
}

TEST_F(Receiving, AFailedWriteDiscardsTheFile) {
    IncomingFiles unwritable(downloads, clock, [](const Path& path) {
        EXPECT_TRUE(write_file(path, ""));
        return File::open(path, File::Mode::read);
    });
    const std::string token = unwritable.begin("a", 1).value();

    EXPECT_FALSE(unwritable.append(token, "a"));

    EXPECT_THAT(folder.names("Quillet"), IsEmpty());
    EXPECT_EQ(unwritable.append(token, "").error().text, "no such file");
    EXPECT_FALSE(unwritable.end(token, true));
}

TEST_F(Receiving, AFifthFileWaitsUnlessAnotherWasAbandoned) {
    const std::string busy = files.begin("a", 2).value();
    for (int more = 0; more < 3; ++more)
        ASSERT_TRUE(files.begin("a", 2));
    clock.advance(10min);
    EXPECT_EQ(files.begin("a", 2).error().text, "too many at once");
    EXPECT_THAT(folder.names("Quillet"), SizeIs(4));

    EXPECT_TRUE(files.append(busy, "a"));
    clock.advance(1s);
    EXPECT_TRUE(files.begin("a", 2));
    EXPECT_THAT(folder.names("Quillet"), AllOf(SizeIs(2), Contains(busy + ".part")));
}

}  // namespace
}  // namespace quillet::phone
