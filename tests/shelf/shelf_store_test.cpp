/*
 * Exercises the list of shelved files and its copies on a real disk. Files from the temporary
 * folder are copied into the shelf's own folder, and others are listed where they lie. The list is
 * saved as JSON, so opening a second store on the same folders acts as a restart. The fixture sets
 * clock and log by hand, and several tests damage, lock or delete files behind the store's back.
 */
#include "app/shelf/shelf_store.hpp"

#include "app/platform/files.hpp"
#include "app/shelf/listing.hpp"
#include "tests/support/manual_clock.hpp"
#include "tests/support/recording.hpp"
#include "tests/support/temp_folder.hpp"

namespace quillet::shelf {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

constexpr std::string_view kShelfFile = "roaming\\Quillet\\shelf.json";

struct ShelfStoreTest : testing::Test {
    // Treats the subfolder "temp" as the temporary folder, so files outside it are taken as the
    // user's own.
    ShelfStore open() { return {folder.folders(), folder / "temp", clock, log}; }

    std::string add(const Path& path) { return store.shelf_add({&path, 1}).at(0); }

    // Lets a store that was just opened be passed directly. `shelf` has a name here, so the call
    // picks the overload below and not this one again.
    static std::vector<std::string> names(ShelfStore&& shelf) { return names(shelf); }
    static std::vector<std::string> names(ShelfStore& shelf) {
        std::vector<std::string> found;
        for (const Item& item : shelf.items())
            found.emplace_back(item.path.name());
        return found;
    }

    test::TempFolder folder;
    ManualClock clock;
    test::RecordingLog log;
    // Must stay last, because open() uses the members above.
    ShelfStore store = open();
};

TEST_F(ShelfStoreTest, PutsWhatItAcceptsInFrontAndKeepsItOverARestart) {
    const std::string id = add(folder.write("a.txt", ""));
    add(folder.write("b.txt", ""));
    clock.set_wall(77);
    // The relative and the absent path are refused. "A.TXT" and "a.txt" are one item, so the
    // answer repeats its ID, while the list holds it once, in the spelling that came first.
    const Path again[] = {Path("relative"), folder / "A.TXT", folder / "absent", folder.write("c", ""),
                          folder / "a.txt"};

    EXPECT_THAT(store.shelf_add(again), ElementsAre(id, shelf_item_id(folder / "c"), id));
    EXPECT_THAT(names(open()), ElementsAre("A.TXT", "c", "b.txt"));
    // Adding an item again renews its time.
    EXPECT_EQ(store.items().front().at, 77u);
}

TEST_F(ShelfStoreTest, CopiesTemporaryFilesUnlessTheSameCopyIsThere) {
    const std::string first = add(folder.write("temp\\report.pdf", "one"));
    // Same name and same content, so the existing copy is used again although the source lies in
    // another folder.
    EXPECT_EQ(add(folder.write("temp\\sub\\report.pdf", "one")), first);
    // Same name but other content gets a numbered copy, and the first one keeps its bytes.
    add(folder.write("temp\\report.pdf", "two"));
    add(folder.write("temp\\report.pdf", "three"));
    const std::string subfolder = add(folder / "temp\\sub");

    EXPECT_THAT(folder.names(".quillet\\shelf"), ElementsAre("report (2).pdf", "report (3).pdf", "report.pdf"));
    EXPECT_EQ(store.read_shelf_range(first, 0, 9), "one");
    // Folders are not copied, even from the temporary folder; the item points to the original.
    EXPECT_EQ(store.find_shelf_item(subfolder), folder / "temp\\sub");
}

// The user's file leaves the shelf twice, once removed and once pushed off by newer items, and
// survives both. The two copies go the same two ways and are deleted.
TEST_F(ShelfStoreTest, DeletesNoFileButItsOwnCopies) {
    const std::string users = add(folder.write("mine.txt", ""));
    store.shelf_remove(users);
    store.shelf_remove(add(folder.write("temp\\removed.txt", "")));
    add(folder / "mine.txt");
    add(folder.write("temp\\pushed off.txt", ""));
    std::vector<Path> many;
    while (many.size() < kMostItems + 2)
        many.push_back(folder.write(fmt::format("many\\{}", many.size()), ""));

    // Of 42 files the first 40 are kept, so the last name is "39".
    EXPECT_EQ(store.shelf_add(many).size(), kMostItems);
    EXPECT_EQ(names(store).back(), "39");
    EXPECT_THAT(folder.names(".quillet\\shelf"), IsEmpty());
    EXPECT_TRUE(exists(folder / "mine.txt"));
}

TEST_F(ShelfStoreTest, LosesNothingOfAFileThatIsLockedAtFirst) {
    const Item old{folder / "old", 5};
    // The store was already opened by the fixture, so it must read the list when it needs it and
    // not in its constructor.
    folder.write(kShelfFile, write_items({&old, 1}));
    {
        // While the handle is held, the list can be neither read nor saved, and the store works
        // from memory. The inner block ends the lock.
        const UniqueHandle held = folder.lock(kShelfFile);
        add(folder.write("new", ""));
        EXPECT_THAT(names(store), ElementsAre("new"));
        EXPECT_THAT(log.lines(), ElementsAre(StartsWith("shelf: not saved: ")));
    }
    // Now that the file can be read, its entries are merged behind the new one, and the restart
    // shows that the result was saved.
    EXPECT_THAT(names(store), ElementsAre("new", "old"));
    EXPECT_THAT(names(open()), ElementsAre("new", "old"));
}

TEST_F(ShelfStoreTest, SetsADamagedFileAside) {
    folder.write(kShelfFile, "[{");
    add(folder.write("new", ""));
    // The damaged list is renamed, not overwritten, and a new one takes its place.
    EXPECT_THAT(folder.names("roaming\\Quillet"), ElementsAre("shelf.json", StartsWith("shelf.json.corrupt-")));
    EXPECT_THAT(log.lines(), ElementsAre(StartsWith("shelf: shelf.json is damaged, and was kept as ")));
}

TEST_F(ShelfStoreTest, ReadsRangesOfAtMostFourMebibytes) {
    // Slightly over 5 MiB, so that a request for everything meets the limit of 4 MiB.
    const std::string id = add(folder.write("big", "abcd" + std::string(5 << 20, 'x')));
    EXPECT_EQ(store.read_shelf_range(id, 1, 2), "bc");
    EXPECT_EQ(store.read_shelf_range(id, 0, UINT64_MAX).value().size(), 4u << 20);
    // A start beyond the end gives no bytes, not an error.
    EXPECT_EQ(store.read_shelf_range(id, 6 << 20, 9), "");
    store.shelf_remove(id);
    EXPECT_EQ(store.read_shelf_range(id, 0, 1).error().text, "gone");
}

TEST_F(ShelfStoreTest, ListsEntriesAsTheDiskHasThemNow) {
    // Added in this order and listed in reverse, newest first.
    const std::vector ids{add(folder.write("gone.jpg", "x")), add(*folder.write("holiday.png\\a", "").parent()),
                          add(folder.write("a.txt", "abc"))};
    ASSERT_TRUE(remove_file(folder / "gone.jpg"));

    const auto row = [&](int index, const char* name, const char* kind, int size, bool missing) {
        return Json{{"id", ids[index]}, {"name", name},         {"kind", kind},
                    {"size", size},     {"at", clock.now_ms()}, {"missing", missing}};
    };
    // The folder stays a folder despite its extension. The deleted picture remains listed, known
    // by its name, with size 0.
    const Json files{row(2, "a.txt", "file", 3, false), row(1, "holiday.png", "folder", 0, false),
                     row(0, "gone.jpg", "picture", 0, true)};
    EXPECT_EQ(shelf_list(store, folder / "absent"), (Json{{"files", files}, {"shots", Json::array()}}));
    // For use as files, the missing one is left out and the order is that of the IDs given.
    EXPECT_THAT(store.shelf_files(ids), ElementsAre(folder / "holiday.png", folder / "a.txt"));
}

TEST_F(ShelfStoreTest, KnowsTheSixNewestScreenshotsOfTheLastListing) {
    const auto shoot = [&](std::string_view name, DWORD age) {
        const File file = File::open(folder.write(fmt::format("shots\\{}", name), ""), File::Mode::overwrite).value();
        // The age is taken from the upper half of the time, so one step is 2^32 * 100 ns, about
        // seven minutes.
        const FILETIME time{0, 31'000'000 - age};
        SetFileTime(file.handle(), nullptr, nullptr, &time);
    };
    const auto listed = [&] {
        std::string initials;
        const Json list = shelf_list(store, folder / "shots");
        for (const Json& shot : list["shots"])
            initials += text_at(shot, "name").front();
        return initials;
    };
    // The text file is newest but no picture. "b" and "c" share a time, and the later name comes
    // first. "e" is the seventh picture and drops out.
    for (const auto& [name, age] : {std::pair{"a.png", 1},
                                    {"b.PNG", 3},
                                    {"c.png", 3},
                                    {"d.jpg", 2},
                                    {"e.png", 9},
                                    {"f.png", 5},
                                    {"g.png", 4},
                                    {"t.txt", 0}}) {
        shoot(name, age);
    }
    // A folder with a picture's extension must not be listed as a screenshot.
    folder.write("shots\\s.png\\inner.png", "");
    const std::string oldest = shelf_item_id(folder / "shots\\f.png");

    EXPECT_EQ(listed(), "adcbgf");
    EXPECT_TRUE(store.find_shelf_item(oldest));
    shoot("n.png", 0);
    EXPECT_EQ(listed(), "nadcbg");
    // The new picture pushed "f" out of the six, and an ID is known only while the last listing
    // has it.
    EXPECT_FALSE(store.find_shelf_item(oldest));
}

}  // namespace
}  // namespace quillet::shelf
