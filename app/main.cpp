#include <windows.h>

#include "app/core/build_settings.hpp"
#include "app/shell/run.hpp"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    return quillet::shell::run(quillet::kBuildSettings);
}
