// quillet-hook [--agent ID] [EVENT], with the event as JSON on standard input; or quillet-hook --statusline.
//
// An agent runs this for each of its events and waits for it. So it starts fast, reports no error, and always exits
// with 0: the agents take other codes for a failed hook, or for a refusal.
#include <windows.h>

#include "base/this_process.hpp"
#include "hook/hook_mode.hpp"
#include "hook/statusline_mode.hpp"

int wmain() {
    using namespace quillet;
    std::vector<std::string> arguments = process_arguments();
    if (!arguments.empty()) arguments.erase(arguments.begin());

    if (hook::wants_statusline(arguments)) {
        hook::run_statusline();
    } else {
        hook::run_hook(hook::parse_hook_args(arguments));
    }
    // Nothing is buffered, and no destructor may run under the threads that are still on their pipes.
    TerminateProcess(GetCurrentProcess(), 0);
    return 0;
}
