// This program is linked with the application's resources, so it asks Windows about itself.
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

namespace {

// The buffer starts as zeros, so a setting that cannot be read gives an empty string and fails the
// comparison.
std::wstring manifest_setting(const wchar_t* name) {
    wchar_t value[64] = {};
    QueryActCtxSettingsW(0, nullptr, L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", name, value,
                         std::size(value), nullptr);
    return value;
}

TEST(Resources, WindowsAcceptsTheManifest) {
    EXPECT_EQ(manifest_setting(L"dpiAwareness"), L"PerMonitorV2");
    EXPECT_EQ(manifest_setting(L"longPathAware"), L"true");

    // Only version 6 of the common controls has the task dialog.
    EXPECT_NE(GetProcAddress(LoadLibraryW(L"comctl32.dll"), "TaskDialog"), nullptr);
}

// The icon is looked up by its number, 1. Shared icons belong to the system, so none is destroyed
// here.
TEST(Resources, TheIconLoadsAtTraySizesAndTheLargest) {
    for (const int size : {16, 20, 24, 32, 256}) {
        EXPECT_NE(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), IMAGE_ICON, size, size, LR_SHARED),
                  nullptr)
            << size;
    }
}

TEST(Resources, TheVersionIsTheProjects) {
    wchar_t path[4096] = {};
    GetModuleFileNameW(nullptr, path, std::size(path));
    // A size of 0, which means failure, leaves the block empty, and the next call then fails the
    // test.
    std::string block(GetFileVersionInfoSizeW(path, nullptr), '\0');
    ASSERT_TRUE(GetFileVersionInfoW(path, 0, block.size(), block.data()));

    void* value = nullptr;
    UINT length = 0;
    // The query names one language and code page, so version strings stored under another are not
    // found. `value` points into `block`, which must outlive it.
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\StringFileInfo\\040904B0\\ProductVersion", &value, &length));
    EXPECT_STREQ(static_cast<const wchar_t*>(value), QUILLET_VERSION);
}

}  // namespace
