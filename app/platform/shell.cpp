#include "app/platform/shell.hpp"

#include <tuple>

#include "app/platform/environment.hpp"
#include "app/platform/process.hpp"

namespace quillet {

void shell_open(std::string_view target) {
    std::ignore = spawn_child({.program = system_program("rundll32.exe").text(),
                               .args = {"url.dll,FileProtocolHandler", std::string(target)}});
}

}  // namespace quillet
