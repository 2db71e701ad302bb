#include "app/phone/store/phones.hpp"

namespace quillet::phone {
namespace {

Json views_of(const std::vector<Phone>& phones) {
    Json views = Json::array();
    for (const Phone& phone : phones)
        views.push_back(phone_view(phone));
    return views;
}

}  // namespace

Phones::Phones(const Path& config_dir, Events& events, Log& log)
    : list_(config_dir / "phones.dat", phone_from_value, "Windows would not seal the phone's keys", log),
      events_(events) {}

std::vector<Phone> Phones::load_phones() {
    return list_.load([this](const std::vector<Phone>& phones) {
        emit_phones_changed(phones);
        for (const auto& listener : recovery_listeners_)
            listener();
    });
}

std::optional<Phone> Phones::find(std::string_view id) {
    for (Phone& phone : load_phones()) {
        if (phone.id == id) return std::move(phone);
    }
    return std::nullopt;
}

Json Phones::phones_view() {
    return views_of(load_phones());
}

Result<void> Phones::add_phone(const Phone& phone) {
    return save_phones([&](std::vector<Phone>& phones) {
        std::erase_if(phones, [&](const Phone& old) { return same_phone(phone, old); });
        phones.push_back(phone);
    });
}

Result<void> Phones::forget_phone(std::string_view id) {
    return save_phones(
        [&](std::vector<Phone>& phones) { std::erase_if(phones, [&](const Phone& phone) { return phone.id == id; }); });
}

Result<void> Phones::set_may(std::string_view id, const May& may) {
    return edit_phone(id, [&](Phone& phone) { phone.may = may; });
}

Result<void> Phones::set_wants(std::string_view id, const Wants& wants) {
    return edit_phone(id, [&](Phone& phone) { phone.wants = wants; });
}

Result<void> Phones::set_push(std::string_view id, const Push& push, std::optional<bool> shows) {
    return edit_phone(id, [&](Phone& phone) {
        phone.push = push;
        phone.quiet = false;
        phone.shows = shows.value_or(phone.shows);
    });
}

Result<void> Phones::set_quiet(std::string_view id, const Push& tried, bool quiet) {
    const std::optional<Phone> stored = find(id);
    if (!stored || stored->quiet == quiet) return {};
    return edit_phone(id, [&](Phone& phone) {
        if (phone.push == tried) phone.quiet = quiet;
    });
}

void Phones::emit_phones_changed(const std::vector<Phone>& phones) {
    events_.emit_to_island("phones-changed", views_of(phones));
}

Result<void> Phones::save_phones(const std::function<void(std::vector<Phone>&)>& edit) {
    RETURN_IF_ERROR(list_.change(edit, std::bind_front(&Phones::emit_phones_changed, this)));
    for (const auto& listener : listeners_)
        listener();
    return {};
}

Result<void> Phones::edit_phone(std::string_view id, const std::function<void(Phone&)>& edit) {
    return save_phones([&](std::vector<Phone>& phones) {
        for (Phone& phone : phones) {
            if (phone.id == id) edit(phone);
        }
    });
}

}  // namespace quillet::phone
