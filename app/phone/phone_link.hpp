#pragma once

#include "app/core/feature.hpp"
#include "app/core/worker.hpp"
#include "app/phone/notices/asker.hpp"
#include "app/phone/notices/notices.hpp"
#include "app/phone/pairing/pairing.hpp"

namespace quillet::phone {

/// The paired phones, and all that reaches them without a live line. Other features build on the accessors.
class PhoneLink : public Feature {
public:
    struct Needs {
        std::string_view service_host;
        std::string computer_name;
        Path config_dir;
        Https https;
        std::function<std::uint32_t()> idle_seconds;
        std::function<void(std::string_view request_id)> hold_for_phone;
        const SharedSettings& settings;
        const Clock& clock;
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
    void register_list_commands(CommandTable& table);
    void register_notice_commands(CommandTable& table);

    [[nodiscard]] Result<Json> pair(std::string_view lang);
    [[nodiscard]] Result<void> remove(const std::string& id);
    [[nodiscard]] Result<void> permit(const std::string& id, const May& may);
    void wake_ask_thread();

    const Needs needs_;
    LineState lines_;
    Phones phones_;
    Mailbox mailbox_;
    WebPush push_;
    Courier courier_;
    Pairing pairing_;
    Notices notices_;
    Asker asker_;
    /// Started by the first request. It sleeps while there is none.
    std::optional<Worker> ask_thread_;
};

}  // namespace quillet::phone
