/*
 * Keeps launch at login and the `autostart` setting in step, in one of two ways. `RunKeyStartup`
 * pushes the setting into the registry, at start and when a save changes it. `PackagedStartup`
 * asks Windows to switch the task, reads back the state that results and writes that into the
 * setting, on a blocking pool thread because the WinRT calls are waited for.
 */
#include "app/shell/startup.hpp"

#include "app/platform/abi/startup_task.hpp"
#include "app/platform/files.hpp"
#include "app/platform/registry.hpp"
#include "app/platform/winrt_async.hpp"
#include "app/shell/run_value.hpp"
#include "base/text.hpp"

namespace quillet::shell {
namespace {

using namespace std::string_view_literals;
using namespace winrt;

const RegistryValue kRunValue{HKEY_CURRENT_USER, R"(SOFTWARE\Microsoft\Windows\CurrentVersion\Run)", "Quillet"};
/// The switch that Task Manager shows for the Run value.
const RegistryValue kApprovalValue{
    HKEY_CURRENT_USER, R"(SOFTWARE\Microsoft\Windows\CurrentVersion\Explorer\StartupApproved\Run)", "Quillet"};
// The `sv` suffix keeps the whole length. A view made from the bare literal would end at the first
// zero byte.
constexpr std::string_view kApproved = "\2\0\0\0\0\0\0\0\0\0\0\0"sv;

// Switching on also writes the approval, or an entry switched off in Task Manager would stay off.
// Switching off removes the Run value alone.
Result<void> switch_run_value(const Path& program, bool on) {
    if (!on) return remove_registry_value(kRunValue);
    RETURN_IF_ERROR(write_registry_text(kRunValue, run_value_for(program)));
    return write_registry_bytes(kApprovalValue, kApproved);
}

// Without a wish this only reads the state, as an empty optional equals neither true nor false.
// The apartment is declared first so that it outlives the task.
Result<StartupTaskState> switch_startup_task(std::optional<bool> wanted) {
    const Apartment apartment(Apartment::kMultiThreaded);
    const auto task = wait_completed(call(statics<IStartupTaskStatics>(kStartupTaskClass),
                                          &IStartupTaskStatics::GetAsync, HString("QuilletStartup")));
    if (wanted == true) return wait_completed(call(task, &IStartupTask::RequestEnableAsync));
    if (wanted == false) RETURN_IF_ERROR(perform(task, &IStartupTask::Disable));
    return call(task, &IStartupTask::get_State);
}

}  // namespace

void RunKeyStartup::start(const Settings& settings) {
    if (settings.autostart && should_take_over()) set_autostart(true);
}

void RunKeyStartup::settings_saved(const Settings& before, const Settings& now) {
    if (before.autostart != now.autostart) set_autostart(now.autostart);
}

// Says whether `start` should write the Run value. A missing or unreadable value is taken over.
// One that already names this program, in whatever case, is left alone, which also keeps a launch
// from undoing the user's choice in Task Manager.
bool RunKeyStartup::should_take_over() const {
    const Result<std::string> command = read_registry_text(kRunValue);
    if (!command) return true;
    const Path named = program_in_run_value(*command);
    if (equals_ignore_case(named.text(), program_.text())) return false;
    // A copy that is merely tried out leaves an installed one in its place.
    return is_file(*program_.parent() / "uninstall.exe") || !exists(named);
}

void RunKeyStartup::set_autostart(bool on) const {
    if (const auto done = switch_run_value(program_, on); !done) log_.write_log("autostart: {}", done.error().text);
}

void PackagedStartup::start(const Settings&) {
    runtime_.post_blocking([this] { sync_autostart(std::nullopt); });
}

void PackagedStartup::settings_saved(const Settings& before, const Settings& now) {
    if (before.autostart != now.autostart) runtime_.post_blocking([this, on = now.autostart] { sync_autostart(on); });
}

// A failure leaves the setting as it was. Otherwise the state wins over the wish: if `wanted` is
// true but the answer is `DisabledByUser`, the Windows page opens and the setting goes back to
// false.
void PackagedStartup::sync_autostart(std::optional<bool> wanted) {
    const Result<StartupTaskState> state = switch_startup_task(wanted);
    if (!state) return log_.write_log("autostart: {}", state.error().text);

    // Only the user can undo what the user switched off.
    if (wanted == true && *state == StartupTaskState::DisabledByUser) open_("ms-settings:startupapps");
    const bool on = *state == StartupTaskState::Enabled || *state == StartupTaskState::EnabledByPolicy;
    settings_.follow([on](Settings& settings) { settings.autostart = on; });
}

}  // namespace quillet::shell
