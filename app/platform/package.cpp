#include "app/platform/package.hpp"

#include <windows.h>

#include <array>

#include "app/platform/environment.hpp"
#include "app/platform/files.hpp"
#include "base/unicode.hpp"
#include "base/wide.hpp"

// MinGW has no appmodel.h.
extern "C" WINBASEAPI LONG WINAPI GetCurrentPackagePath(UINT32* length, PWSTR path);

namespace quillet {
namespace {

constexpr UINT32 kMaxPackagePathUnits = 1024;

/// Having a package is not enough: a program that a packaged terminal starts can inherit the terminal's.
bool runs_from_package() {
    std::array<wchar_t, kMaxPackagePathUnits + 1> package{};
    UINT32 length = kMaxPackagePathUnits;
    if (GetCurrentPackagePath(&length, package.data()) != ERROR_SUCCESS) return false;
    const auto executable = executable_path();
    return executable && to_lower(executable->text()).starts_with(to_lower(narrow(package.data())));
}

}  // namespace

bool is_packaged() {
    static const bool packaged = runs_from_package();
    return packaged;
}

bool is_installed_copy() {
    if (is_packaged()) return false;
    const auto executable = executable_path();
    const auto folder = executable ? executable->parent() : std::nullopt;
    return folder && is_file(*folder / "uninstall.exe");
}

}  // namespace quillet
