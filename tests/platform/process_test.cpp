/*
 * Starts real programs, mostly cmd.exe scripts in a temporary folder, and judges them by their
 * output and exit code. Tests read a child's output before they wait for it, because the output
 * tells how far it has come. Environment variables belong to the whole test process, so each
 * change is held by a guard that puts the old value back.
 */
#include "app/platform/process.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/platform/environment.hpp"
#include "app/platform/files.hpp"
#include "base/scope_exit.hpp"
#include "base/wide.hpp"
#include "tests/support/temp_folder.hpp"

namespace quillet {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;

/// Reads until `marker` has come, or else to the end.
std::string read_output(PipedChild& child, std::string_view marker = "\a") {
    // A read of zero bytes marks the end. No script here prints the default marker, a bell, so
    // without an argument everything is read.
    std::string output;
    char buffer[256];
    while (!output.contains(marker)) {
        const std::size_t count = child.read(buffer).value();
        if (count == 0) break;
        output.append(buffer, count);
    }
    return output;
}

// The result must be kept in a variable, since the old value returns as soon as the guard is
// destroyed. An empty optional removes the variable.
auto set_variable(const char* name, const std::optional<std::string>& value) {
    const auto set = [name](const std::optional<std::string>& to) {
        SetEnvironmentVariableW(widen(name).c_str(), to ? widen(*to).c_str() : nullptr);
    };
    const auto before = env_var(name);
    set(value);
    return ScopeExit([set, before] { set(before); });
}

// The script shows each thing in its output: the typed line, an inherited variable, one replaced
// under another letter case, and a file found by its bare name in the working folder.
TEST(Process, GetsItsFolderVariablesAndInput) {
    const test::TempFolder folder;
    folder.write("marker", "in the folder");
    const auto inherited = set_variable("KEPT", "kept");
    const auto replaced = set_variable("CHANGED", "old");
    const Path script =
        folder.write("a b.cmd", "@set /p LINE=\r\n@echo %LINE% %KEPT% %CHANGED%\r\n@type marker\r\n@exit 7\r\n");
    auto child =
        PipedChild::start({.program = script.text(), .env = {{"changed", "new"}}, .folder = folder.path().text()})
            .value();
    ASSERT_TRUE(child.write("typed\r\n"));
    child.close_input();
    EXPECT_EQ(read_output(child), "typed kept new\r\nin the folder");
    EXPECT_EQ(child.wait(5min), 7u);
}

// Unquoted, the "&" would end the echo command and start another that prints "ran". The brackets
// show that the argument arrives whole, in quotes.
TEST(Process, AFolderNameCannotRunACommand) {
    const test::TempFolder folder;
    const Path script = folder.write("code.CMD", "@echo [%1]\r\n");
    // Windows ignores the trailing dot.
    for (const std::string& program : {script.text(), script.text() + "."}) {
        auto child = PipedChild::start({.program = program, .args = {R"(C:\w\a&echo.ran)"}}).value();
        EXPECT_EQ(read_output(child), "[\"C:\\w\\a&echo.ran\"]\r\n");
    }
}

TEST(Process, TerminatingEndsDescendantsToo) {
    // The inner cmd.exe waits for input, and holds the output pipe open for as long as it lives.
    auto child = PipedChild::start({.program = "cmd", .verbatim_tail = R"(/c "cmd /k echo ready")"}).value();
    ASSERT_THAT(read_output(child, "ready"), HasSubstr("ready"));
    EXPECT_EQ(child.wait(0ms), std::nullopt);
    child.terminate();
    // This returns only when the pipe has no writer left, which proves that the inner cmd.exe is
    // gone too.
    read_output(child);
    EXPECT_EQ(child.wait(5min), 1u);
}

TEST(Process, AMissingProgramIsNotFound) {
    EXPECT_EQ(spawn_child({.program = "no-such-program"}).error().kind, ErrorKind::not_found);
    EXPECT_TRUE(spawn_child({.program = "cmd.exe", .args = {"/c", "exit"}}));
}

TEST(FindProgram, GoesByFolderThenByExtension) {
    const test::TempFolder folder;
    // The first folder holds two decoys, a file without extension and a folder named code.exe. The
    // code.exe in the second folder must lose to the code.cmd in the first.
    folder.write("a;1/code", "");
    folder.write("a;1/code.exe/a folder", "");
    const Path expected = folder.write("a;1/code.cmd", "");
    folder.write("b/code.exe", "");
    const auto extensions = set_variable("PATHEXT", std::nullopt);
    // The quotes keep the semicolon in "a;1" from splitting the entry, and the leading semicolon
    // makes an empty entry.
    const auto path = set_variable("PATH", ";\"" + (folder / "a;1").text() + "\";" + (folder / "b").text());
    EXPECT_EQ(canonical(find_program("code").value()), canonical(expected));
    EXPECT_EQ(find_program("zed"), std::nullopt);
}

TEST(Environment, TellsUnsetFromEmptyAndReadsLongValues) {
    // With its terminating null, a value of 260 characters no longer fits a buffer of MAX_PATH.
    for (const std::optional<std::string>& value : {std::optional<std::string>(), {""}, {std::string(260, 'x')}}) {
        const auto variable = set_variable("PROBE", value);
        EXPECT_EQ(env_var("PROBE"), value);
    }
}

}  // namespace
}  // namespace quillet
