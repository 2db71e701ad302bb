/*
 * Pins down the shelf's small decisions, which need no store and no page: IDs, the saved list's
 * format, quoting, file names and the handling of recognised words. Paths here are mostly plain
 * text and need not exist. Where a rule has a limit, there are examples on both sides of it.
 */
#include "app/shelf/items.hpp"
#include "app/shelf/paste_text.hpp"
#include "app/shelf/picture_files.hpp"
#include "app/shelf/words.hpp"

namespace quillet::shelf {
namespace {

TEST(ShelfItems, AnIdIgnoresLetterCaseAndNothingElse) {
    // A fixed value, so that a change in how IDs are computed does not go unnoticed.
    EXPECT_EQ(shelf_item_id(Path("ABC")), "ef09e0f4895a251d");
    EXPECT_EQ(shelf_item_id(Path("C:\\Müll\\Ö.png")), shelf_item_id(Path("c:\\mÜll\\ö.PNG")));
    EXPECT_NE(shelf_item_id(Path("C:\\Temp\\A.png")), shelf_item_id(Path("C:/Temp/A.png")));
}

TEST(ShelfItems, ReadsAListOfEntriesOrNothing) {
    const std::vector<Item> items{{Path("a"), 5}, {Path("b"), 7}};
    // Entries may be pairs or objects, with keys in any order and unknown ones ignored. Writing
    // uses objects only.
    EXPECT_EQ(read_items(R"([["a", 5], {"at": 7, "more": 1, "path": "b"}])"), items);
    EXPECT_EQ(write_items({items.data(), 1}), "[\n  {\n    \"path\": \"a\",\n    \"at\": 5\n  }\n]");
    EXPECT_EQ(write_items({}), "[]");
    // One bad entry spoils the whole list: a missing or negative time, a third element, text after
    // the end, or a repeated key.
    for (const char* damaged : {"", "{}", R"([{"path": "a"}])", R"([["a", -1]])", R"([["a", 1, 2]])", "[] x",
                                R"([{"path": "a", "at": 1, "at": 2}])"}) {
        EXPECT_FALSE(read_items(damaged)) << damaged;
    }
}

TEST(PasteText, QuotesOnlyThePathsThatNeedIt) {
    const Path paths[] = {Path("C:\\ş_1-a.pdf"), Path("C:\\My Files\\a.png"), Path("C:\\a&b"), Path("C:\\a`b")};
    // A space, "&" or backtick calls for quotes, while letters such as "ş" do not. Each path is
    // followed by a space, even the last.
    EXPECT_EQ(paste_text(paths), R"(C:\ş_1-a.pdf "C:\My Files\a.png" "C:\a&b" "C:\a`b" )");
}

TEST(PictureFiles, KnowsAPictureByItsExtension) {
    for (const char* name : {"holiday.PNG", "C:\\a.b\\scan.Tiff", "a.heic"})
        EXPECT_TRUE(is_picture(Path(name))) << name;
    // ".png" is a name without an extension, and a dot in a folder's name does not count.
    for (const char* name : {"notes.txt", "png", ".png", "C:\\a.png\\b"})
        EXPECT_FALSE(is_picture(Path(name))) << name;
}

TEST(PictureFiles, SavesOnlyPicturesUnderHarmlessNames) {
    constexpr std::string_view kPng = "\x89PNG\r\n\x1A\n";
    constexpr std::string_view kJpeg = "\xFF\xD8\xFF";
    const EditedPicture fit[] = {{"800x600", "png", kPng}, {"a", "jpg", kJpeg}, {"a", "webp", "RIFF....WEBP."}};
    // The third label has 25 letters, which is too long. The kind must be in lower case and match
    // the first bytes, and a WebP file needs more than its 12-byte header.
    const EditedPicture unfit[] = {
        {"", "png", kPng},   {"..\\up", "png", kPng}, {"abcdefghijklmnopqrstuvwxy", "png", kPng},
        {"a", "png", kJpeg}, {"a", "PNG", kPng},      {"a", "webp", "RIFF....WEBP"},
        {"a", "exe", kPng},
    };
    for (const EditedPicture& picture : fit)
        EXPECT_TRUE(is_fit_to_save(picture)) << picture.kind;
    for (const EditedPicture& picture : unfit)
        EXPECT_FALSE(is_fit_to_save(picture)) << picture.what << ' ' << picture.kind;
}

TEST(Words, EnlargesSmallPicturesWithinTheRecognisersLimit) {
    EXPECT_EQ(recognition_scale(800, 600, 10'000), 2);
    // Doubling would make the longer side 4000, so the limit decides: 3000 / 2000 = 1.5.
    EXPECT_EQ(recognition_scale(1000, 2000, 3000), 1.5);
    EXPECT_EQ(recognition_scale(3000, 1000, 10'000), 1);
    EXPECT_EQ(recognition_scale(20'000, 5000, 10'000), 0.5);
}

TEST(Words, JoinsNearPunctuationAndKeepsEmptyLines) {
    const auto word = [](std::string text, std::uint32_t line, float x, float w) {
        return Word{text, line, x, 0, w, 9};
    };
    const Word words[] = {
        word("Hello", 1, 0, 50), word(",", 1, 52, 10),  word("şu", 1, 70, 20),
        word("öz", 1, 92, 20),   word("end", 3, 0, 30), word("!", 3, 40, 10),
    };
    EXPECT_EQ(text_of_words(words), "Hello, şu öz\n\nend !");
    EXPECT_EQ(text_of_words({}), "");
}

}  // namespace
}  // namespace quillet::shelf
