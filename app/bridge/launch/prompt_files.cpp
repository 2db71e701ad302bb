/*
 * Puts each prompt into a randomly named file in the temporary folder and sees to its removal once
 * its lifetime is over. write notes the file's expiry and wakes the worker, whose sweep waits for
 * that moment and deletes the file.
 */
#include "app/bridge/launch/prompt_files.hpp"

#include <tuple>
#include <utility>

#include "app/platform/crypto.hpp"
#include "app/platform/environment.hpp"
#include "app/platform/files.hpp"

namespace quillet::bridge {

using std::chrono::steady_clock;

PromptFiles::PromptFiles(Log& log, std::chrono::milliseconds lifetime)
    : lifetime_(lifetime), sweeper_(log, "launch", [this](Wakeup& wakeup) { sweep(wakeup); }) {}

Result<Path> PromptFiles::write(std::string_view text) {
    Path path = temp_dir() / fmt::format("quillet-prompt-{:016x}.txt", random_u64());
    RETURN_IF_ERROR(create_new_file(path, text));
    written_.lock()->push_back({path, steady_clock::now() + lifetime_});
    sweeper_.wake();
    return path;
}

void PromptFiles::sweep(Wakeup& wakeup) {
    while (wakeup.wait()) {
        // Takes the whole list and lets go of the lock at once, so that write is not blocked
        // during the long pauses below.
        const std::deque<Written> files = std::exchange(*written_.lock(), {});
        for (const auto& [path, expiry] : files) {
            // Rounded up, so that no file goes before its expiry.
            if (!wakeup.pause(std::chrono::ceil<std::chrono::milliseconds>(expiry - steady_clock::now()))) return;
            std::ignore = remove_file(path);
        }
    }
}

}  // namespace quillet::bridge
