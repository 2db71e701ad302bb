#include "app/phone/files/file_names.hpp"

#include <gtest/gtest.h>

namespace quillet::phone {
namespace {

TEST(IncomingNames, BecomeOneOrdinaryFile) {
    const std::pair<std::string, std::string> cases[] = {
        {R"(a/b\c.txt)", "c.txt"},
        {R"(..\..\CON.txt)", "_CON.txt"},
        {"lpt1", "_lpt1"},
        {"COM10", "COM10"},
        {"nul .tar.gz", "_nul .tar.gz"},
        {"COM².txt", "_COM².txt"},
        {"conout$", "_conout$"},
        {".env", "_.env"},
        {"..", "_"},
        {"folder/", "_"},
        {"\u00A0 notes. .", "notes"},
        {"C:a.txt:stream", "C_a.txt_stream"},
        {"a\n\u0085<>\"|?*b", "a________b"},
        {"photo\u202Egpj.exe", "photo_gpj.exe"},
        {"\u2067\u200Fa\u061C\u2069", "__a__"},
        {std::string(119, 'a') + "çç", std::string(119, 'a') + "ç"},
    };
    for (const auto& [sent, kept] : cases)
        EXPECT_EQ(clean_incoming_name(sent), kept);
}

TEST(IncomingNames, AreNumberedBeforeTheLastExtension) {
    EXPECT_EQ(numbered_name("archive.tar.gz", 2), "archive.tar (2).gz");
    EXPECT_EQ(numbered_name("_.env", 2), "_ (2).env");
    EXPECT_EQ(numbered_name("notes", 10), "notes (10)");
}

}  // namespace
}  // namespace quillet::phone
