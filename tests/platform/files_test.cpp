/*
 * Runs the file functions on real files in a temporary folder that belongs to the fixture. The
 * tests look at the kind of error given, at what a lock or an open reader blocks, and at how
 * different spellings of a path are understood. The conversion of file times at the end needs no
 * files.
 */
#include "app/platform/files.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/platform/native_path.hpp"
#include "app/platform/shell_launch.hpp"
#include "tests/support/temp_folder.hpp"

namespace quillet {
namespace {

using testing::ElementsAre;

class Files : public testing::Test {
protected:
    test::TempFolder folder;
};

TEST_F(Files, FailuresTellTheirKind) {
    const Path file = folder.write("a", "first");
    EXPECT_EQ(read_file(folder / "none").error().kind, ErrorKind::not_found);
    EXPECT_THAT(read_file(folder / "none").error().text, testing::EndsWith(". (os error 2)"));
    EXPECT_EQ(list_folder(folder / "none").error().kind, ErrorKind::not_found);
    EXPECT_NE(read_file(folder.path()).error().kind, ErrorKind::not_found);
    EXPECT_EQ(create_new_file(file, "second").error().kind, ErrorKind::already_exists);
    EXPECT_EQ(rename_file(folder.write("b", ""), file, IfExists::fail).error().kind, ErrorKind::already_exists);
    EXPECT_FALSE(create_folders(file));
    // Up to the zero byte the text names an existing file; the path must not be cut off there and
    // found.
    EXPECT_FALSE(exists(Path(file.text() + '\0' + "x")));
    // The file has five bytes: a limit of four fails and does not return a part.
    EXPECT_FALSE(read_file(file, 4));
    EXPECT_EQ(read_file(file, 5), "first");
}

TEST_F(Files, AnAtomicWriteReplacesAllOrNothingAndLeavesNoTrace) {
    const Path file = folder.write("a.json", "the old content");
    ASSERT_TRUE(write_atomically(file, "new"));
    {
        const auto lock = folder.lock("a.json");
        // Replacing fails while the lock is held, and the refused bytes must not stay behind under
        // another name.
        EXPECT_FALSE(write_atomically(file, "refused"));
    }
    EXPECT_EQ(read_file(file), "new");
    EXPECT_THAT(folder.names(), ElementsAre("a.json"));
}

TEST_F(Files, AReaderBlocksNobody) {
    const Path path = folder.write("transcript", "0123");
    const File reader = File::open(path).value();
    ASSERT_TRUE(append_to_file(path, "456"));
    ASSERT_TRUE(rename_file(path, folder / "moved"));
    // The reader follows the file through the append and the rename. 100 bytes are asked for, and
    // the four up to the end come back.
    EXPECT_EQ(reader.read_at(3, 100), "3456");
    EXPECT_EQ(reader.read_at(1, 2), "12");
    // Past the end comes an empty string. An offset cut to 32 bits would be 0 and return "01".
    EXPECT_EQ(reader.read_at(std::uint64_t{1} << 32, 2), "");
    EXPECT_TRUE(remove_file(folder / "moved"));
}

TEST_F(Files, LongPathsWork) {
    const Path top = folder / std::string(150, 'a');
    const Path deep = top / (std::string(150, 'b') + "/skipped/../çay");
    ASSERT_TRUE(create_folders(deep));
    ASSERT_TRUE(write_atomically(deep / "x", "abc"));
    ASSERT_TRUE(copy_file(deep / "x", deep / "ğ"));
    ASSERT_TRUE(remove_file(deep / "x"));

    const auto entries = list_folder(deep).value();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "ğ");
    EXPECT_EQ(entries[0].info.size, 3u);
    EXPECT_EQ(entries[0].info.modified_ticks, file_info(deep / "ğ").value().modified_ticks);
    ASSERT_TRUE(remove_tree(top));
    EXPECT_FALSE(exists(top));

    const std::wstring name(300, L'n');
    EXPECT_EQ(native_path(Path("//server/share/" + std::string(300, 'n'))), LR"(\\?\UNC\server\share\)" + name);
}

TEST_F(Files, ExactPathsNameTheFileThatTheirNamesSay) {
    const Path twin = folder.write(R"(notes\twin.plan)", "plain");
    // Windows drops the dot at the end of a folder name, so this path as written leads to the twin
    // in notes.
    const Path dotted = folder / R"(notes.\twin.plan)";
    ASSERT_TRUE(create_folders(exact_path(folder / "notes.")));
    ASSERT_TRUE(write_file(exact_path(dotted), "dotted"));

    EXPECT_EQ(read_file(dotted), "plain");
    for (const Path& path : {exact_path(dotted), shell_path(dotted)})
        EXPECT_EQ(read_file(path), "dotted") << path.text();
    EXPECT_EQ(shell_path(twin), twin);
    EXPECT_TRUE(exact_path(Path(R"(C:\x\nul)")).text().starts_with(R"(\\?\)"));
    // These stay as they are. For the last two the prefix would turn off the resolving of .. and
    // of relative paths.
    for (const Path& path : {twin, Path(R"(\\server\share\a)"), Path("C:/x/../y."), Path("y.")})
        EXPECT_EQ(exact_path(path), path) << path.text();
    EXPECT_EQ(exact_path(Path(R"(\\?\)" + twin.text())), twin);
}

TEST_F(Files, WithinMeansStrictlyInsideByWholeNames) {
    folder.write("b/x", "");
    folder.write("bc/x", "");
    EXPECT_TRUE(path_within(folder / "b/x", folder / "b"));
    EXPECT_TRUE(path_within(folder / "bc/../B/X", folder / "b/"));
    // b is not inside itself, bc just begins with the same letter, .. is resolved before
    // comparing, and a missing file is inside nothing.
    for (const char* outside : {"b", "bc/x", "b/../bc/x", "b/missing"}) {
        EXPECT_FALSE(path_within(folder / outside, folder / "b")) << outside;
    }
}

TEST(FileInfo, CountsMillisecondsFrom1970) {
    // Ticks are 100 ns long and count from 1601; 1970 is at 116,444,736,000,000,000. The
    // 12,345,678 left over make 1234 ms, and a time before 1970 gives 0.
    EXPECT_EQ(FileInfo{.modified_ticks = 116'444'736'012'345'678}.modified_ms(), 1234);
    EXPECT_EQ(FileInfo{.modified_ticks = 5}.modified_ms(), 0);
}

}  // namespace
}  // namespace quillet
