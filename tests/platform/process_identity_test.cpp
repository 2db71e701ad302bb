/*
 * Looks up the running test program, whose details are known, and then a process ID that nobody
 * should have.
 */
#include "app/platform/process_identity.hpp"

#include <windows.h>

#include <gtest/gtest.h>

#include "base/this_process.hpp"

namespace quillet {
namespace {

TEST(ProcessIdentity, KnowsARunningProcessAndNothingOfAMissingOne) {
    const ProcessIdentity own = process_identity(GetCurrentProcessId());
    EXPECT_EQ(own.image, executable_path().value().text());
    EXPECT_EQ(own.app_id, std::nullopt);
    EXPECT_NE(own.start, 0u);
    // The name is fixed here, so renaming the test program breaks this line.
    EXPECT_EQ(process_exe_name(GetCurrentProcessId()), "platform_tests.exe");

    constexpr ProcessId kNobody = 0x7FFF'FFF0;
    // A missing process gives empty fields, not an error.
    EXPECT_EQ(process_identity(kNobody).image, "");
    EXPECT_EQ(process_identity(kNobody).start, 0u);
    EXPECT_EQ(process_exe_name(kNobody), std::nullopt);
}

}  // namespace
}  // namespace quillet
