#include <windows.h>

#include <cstdlib>

#include "app/core/build_settings.hpp"
#include "app/shell/run.hpp"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // `abort` would otherwise open a dialog, and behind it jobs and threads would go on with whatever is broken.
    _set_error_mode(_OUT_TO_STDERR);
    return quillet::shell::run(quillet::kBuildSettings);
}
