#pragma once

#include "app/core/feature.hpp"
#include "app/phone/line_state.hpp"
#include "app/phone/mailbox.hpp"
#include "app/phone/store/phones.hpp"

namespace quillet::phone {

/// The paired phones, and all that reaches them without a live line. Other features build on the accessors.
class PhoneLink : public Feature {
public:
    struct Needs {
        std::string_view service_host;
        Path config_dir;
        Https https;
        TaskRuntime& runtime;
        Events& events;
        Log& log;
    };

    explicit PhoneLink(Needs needs);

    void register_commands(CommandTable& table) override;

    [[nodiscard]] Phones& phones() { return phones_; }
    [[nodiscard]] const Mailbox& mailbox() const { return mailbox_; }
    /// To be filled in before the features start.
    [[nodiscard]] LineState& lines() { return lines_; }

private:
    [[nodiscard]] Result<void> remove(const std::string& id);
    [[nodiscard]] Result<void> permit(const std::string& id, const May& may);

    const Needs needs_;
    LineState lines_;
    Phones phones_;
    Mailbox mailbox_;
};

}  // namespace quillet::phone
