#pragma once

#include "app/core/build_settings.hpp"
#include "app/core/feature.hpp"
#include "app/core/translations.hpp"
#include "app/host/message_loop.hpp"

namespace quillet::shell {

/// The commands that keep no state: quitting, the reminder sound, the page's log lines, and opening links.
class SmallCommands final : public Feature {
public:
    SmallCommands(const BuildSettings& build, const Translator& translator, host::MessageLoop& loop, Log& log)
        : build_(build), translator_(translator), loop_(loop), log_(log) {}

    void register_commands(CommandTable& table) override;

private:
    void report_problem() const;

    const BuildSettings& build_;
    const Translator& translator_;
    host::MessageLoop& loop_;
    Log& log_;
};

}  // namespace quillet::shell
