/*
 * Checks that prompt files left unread are deleted by themselves once their lifetime, here one
 * millisecond, is over.
 */
#include "app/bridge/launch/prompt_files.hpp"

#include "app/platform/files.hpp"
#include "tests/support/recording.hpp"

namespace quillet::bridge {
namespace {

using namespace std::chrono_literals;

TEST(PromptFiles, AreDeletedWhenNobodyHasReadThem) {
    test::RecordingLog log;
    PromptFiles files(log, 1ms);
    const Path first = files.write("a").value();
    const Path second = files.write("b").value();

    // The deletion happens on another thread at no exact moment, so the test polls; the 60 seconds
    // are spent only if it fails.
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (exists(second) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(5ms);

    EXPECT_FALSE(exists(first) || exists(second));
}

}  // namespace
}  // namespace quillet::bridge
