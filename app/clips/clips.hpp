#pragma once

#include "app/clips/capture.hpp"
#include "app/clips/clip_store.hpp"
#include "app/core/feature.hpp"
#include "app/core/folders.hpp"

namespace quillet::clips {

/// The clipboard history, and the commands of its panel.
class Clips final : public Feature {
public:
    Clips(const Folders& folders, const Clock& clock, Events& events, Log& log);

    void register_commands(CommandTable& table) override;
    void start(const Settings& settings) override;
    void settings_saved(const Settings& before, const Settings& now) override;

    /// For whoever else reads or changes the history.
    [[nodiscard]] ClipStore& store() { return store_; }

private:
    [[nodiscard]] std::optional<ClipEntry> clip_named_by(const Args& args) const;

    ClipStore store_;
    ClipCapture capture_;
};

}  // namespace quillet::clips
