#pragma once

namespace quillet::hook {

/// Tells Quillet the rate limits on standard input, and prints what the user's former status-line command makes of the
/// same input. Threads may be left on their pipes, so the process must end next.
void run_statusline();

}  // namespace quillet::hook
