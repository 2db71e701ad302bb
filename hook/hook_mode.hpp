#pragma once

#include "hook/options.hpp"

namespace quillet::hook {

/// Hands the event on standard input to Quillet, waits as long as the event calls for, and prints what the agent
/// expects: at most one line, and the agent's form of "no answer" after any failure. A thread may be left on the pipe,
/// so the process must end next.
void run_hook(const HookArgs& args);

}  // namespace quillet::hook
