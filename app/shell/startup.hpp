// Launch at login. A plain copy uses the user's Run key, and a packaged one its package's start-up task.
#pragma once

#include <functional>
#include <optional>

#include "app/core/feature.hpp"
#include "app/core/shared_settings.hpp"
#include "base/path.hpp"

namespace quillet::shell {

/// The setting decides: the Run value follows it.
class RunKeyStartup final : public Feature {
public:
    RunKeyStartup(Path program, Log& log) : program_(std::move(program)), log_(log) {}

    void start(const Settings& settings) override;
    void settings_saved(const Settings& before, const Settings& now) override;

private:
    [[nodiscard]] bool should_take_over() const;
    void set_autostart(bool on) const;

    const Path program_;
    Log& log_;
};

/// Windows decides, as the user or a policy can switch the task too: the setting follows what Windows reports.
class PackagedStartup final : public Feature {
public:
    using Opener = std::function<void(std::string_view address)>;

    PackagedStartup(SharedSettings& settings, TaskRuntime& runtime, Opener open, Log& log)
        : settings_(settings), runtime_(runtime), open_(std::move(open)), log_(log) {}

    void start(const Settings& settings) override;
    void settings_saved(const Settings& before, const Settings& now) override;

private:
    /// Switches the task as `wanted`, if anything is, and then follows its state. Blocks.
    void sync_autostart(std::optional<bool> wanted);

    SharedSettings& settings_;
    TaskRuntime& runtime_;
    const Opener open_;
    Log& log_;
};

}  // namespace quillet::shell
