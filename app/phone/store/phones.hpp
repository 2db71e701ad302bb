#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "app/core/events.hpp"
#include "app/phone/store/phone.hpp"
#include "app/phone/store/sealed_list.hpp"

namespace quillet::phone {

/// The paired phones, kept in phones.dat. Every change is made to the list as it is at that moment, is written before
/// it counts, and is then told to the page as "phones-changed", also when it changed nothing. Any thread.
///
/// What `load_phones` and `find` give is a copy: look again after any wait, before acting on a phone's rights.
class Phones {
public:
    Phones(const Path& config_dir, Events& events, Log& log);

    /// Has `listener` called after every change, on the changing thread and with no lock held. Only before the features
    /// start.
    void on_change(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    /// The same for the moment when a file that could not be read has been read after all. This one is called from
    /// within `load_phones`, and must not call back.
    void on_recovery(std::function<void()> listener) { recovery_listeners_.push_back(std::move(listener)); }

    /// Oldest first. Empty, too, while the file cannot be read; the page is told as soon as a call can read it.
    [[nodiscard]] std::vector<Phone> load_phones();
    [[nodiscard]] std::optional<Phone> find(std::string_view id);
    [[nodiscard]] Json phones_view();

    /// Puts the phone last, in place of any earlier record of it.
    [[nodiscard]] Result<void> add_phone(const Phone& phone);
    [[nodiscard]] Result<void> forget_phone(std::string_view id);

    // These leave a phone that has been removed meanwhile removed.
    [[nodiscard]] Result<void> set_may(std::string_view id, const May& may);
    [[nodiscard]] Result<void> set_wants(std::string_view id, const Wants& wants);
    /// A new subscription ends `quiet`. Without `shows`, that stays as it is.
    [[nodiscard]] Result<void> set_push(std::string_view id, const Push& push,
                                        std::optional<bool> shows = std::nullopt);
    /// Records what became of a push to `tried`, unless the phone has another subscription by now.
    [[nodiscard]] Result<void> set_quiet(std::string_view id, const Push& tried, bool quiet);

private:
    void emit_phones_changed(const std::vector<Phone>& phones);
    [[nodiscard]] Result<void> save_phones(const std::function<void(std::vector<Phone>&)>& edit);
    [[nodiscard]] Result<void> edit_phone(std::string_view id, const std::function<void(Phone&)>& edit);

    SealedList<Phone> list_;
    Events& events_;
    std::vector<std::function<void()>> listeners_;
    std::vector<std::function<void()>> recovery_listeners_;
};

}  // namespace quillet::phone
