/*
 * Builds link records as the file system stores them and checks the path that link_target reads
 * from each for one fixed link.
 */
#include "app/platform/link_record.hpp"

#include <windows.h>

#include <gtest/gtest.h>

namespace quillet {
namespace {

/// As NTFS stores it, here with the name that is shown before the one that is followed.
std::string record(DWORD tag, const std::wstring& target) {
    const std::wstring label = L"shown";
    const auto bytes = [](const std::wstring& text) { return static_cast<wchar_t>(text.size() * sizeof(wchar_t)); };
    // Offset and length of the target, then of the label, all in bytes. The target starts at 10,
    // behind the five letters of the label.
    std::wstring data{bytes(label), bytes(target), 0, bytes(label)};
    // A symbolic link has four bytes of flags here, a junction has none. They stay 0 even for
    // relative targets, so the target's own form has to tell.
    if (tag == IO_REPARSE_TAG_SYMLINK) data.append(2, L'\0');
    data += label + target;
    const std::wstring whole = std::wstring{LOWORD(tag), HIWORD(tag), bytes(data), 0} + data;
    return std::string(reinterpret_cast<const char*>(whole.data()), bytes(whole));
}

std::string target_of(std::string_view record) {
    return link_target(Path(R"(C:\me\.claude\settings.json)"), record).value_or(Path("none")).text();
}

TEST(LinkRecord, ARelativeTargetStartsFromTheLinksFolder) {
    const std::pair<std::wstring, std::string_view> cases[] = {
        {L"real.json", R"(C:\me\.claude\real.json)"},
        {LR"(..\dotfiles\claude.json)", R"(C:\me\.claude\..\dotfiles\claude.json)"},
        {LR"(\dotfiles\claude.json)", R"(C:\dotfiles\claude.json)"},
        {LR"(\??\D:\claude.json)", R"(D:\claude.json)"},
        {LR"(\??\UNC\server\share\claude.json)", R"(\\server\share\claude.json)"},
    };
    for (const auto& [stored, target] : cases) {
        EXPECT_EQ(target_of(record(IO_REPARSE_TAG_SYMLINK, stored)), target);
    }
}

TEST(LinkRecord, OnlyAWholeLinkOrJunctionHasATarget) {
    const std::string junction = record(IO_REPARSE_TAG_MOUNT_POINT, LR"(\??\D:\folder)");
    EXPECT_EQ(target_of(junction), R"(D:\folder)");
    // One byte short, the target would reach past the end of the record.
    EXPECT_EQ(target_of(junction.substr(0, junction.size() - 1)), "none");
    // Eight bytes are the header alone.
    EXPECT_EQ(target_of(junction.substr(0, 8)), "none");
    EXPECT_EQ(target_of(record(IO_REPARSE_TAG_DEDUP, L"real.json")), "none");
}

}  // namespace
}  // namespace quillet
