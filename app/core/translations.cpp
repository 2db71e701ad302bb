#include "app/core/translations.hpp"

#include <algorithm>
#include <utility>

#include "base/json.hpp"
#include "base/text.hpp"
#include "embedded/translations.hpp"

namespace quillet {
namespace {

constexpr std::string_view kEnglish = kSupportedLanguages.front();

/// Only simplified Chinese is translated; readers of the traditional script get their next language.
constexpr std::array<std::string_view, 4> kTraditionalChinese{"zh-hant", "zh-tw", "zh-hk", "zh-mo"};

std::string_view before(std::string_view text, char separator) {
    return text.substr(0, text.find(separator));
}

/// The supported language that serves a tag of the system, such as "de-AT" or "pt_PT.UTF-8".
std::optional<std::string_view> language_for(std::string_view system_language) {
    const std::string tag = ascii_lower(replace_all(before(system_language, '.'), "_", "-"));
    if (std::ranges::any_of(kTraditionalChinese, [&](std::string_view start) { return tag.starts_with(start); })) {
        return std::nullopt;
    }
    for (const std::string_view language : kSupportedLanguages) {
        if (before(language, '-') == before(tag, '-')) return language;
    }
    return std::nullopt;
}

/// From English text to language to translation. Read on first use, so English never pays for it.
const SortedJson& translation_table() {
    static const SortedJson document = read_sorted_json(embedded::translations()).value_or(SortedJson());
    return member(document, "strings");
}

std::string_view translate(std::string_view key, std::string_view language) {
    if (language == kEnglish) return key;
    const SortedJson& entry = member(member(translation_table(), key), language);
    // A count is only a placeholder's value here, so of plural forms the general one is taken.
    return as_text(entry.is_object() ? member(entry, "other") : entry).value_or(key);
}

/// In one pass, so that braces in a value (a file's name, say) stay as they are.
std::string fill_in(std::string_view text, std::initializer_list<Placeholder> placeholders) {
    std::string filled;
    while (const auto brace = split_once(text, "{")) {
        filled += brace->first;
        text = brace->second;
        const auto end = split_once(text, "}");
        const auto* match = end ? std::ranges::find(placeholders, end->first, &Placeholder::name) : placeholders.end();
        if (match == placeholders.end()) {
            filled += '{';
        } else {
            filled += match->value;
            text = end->second;
        }
    }
    return filled.append(text);
}

}  // namespace

std::vector<std::string> env_languages(const EnvLookup& lookup) {
    std::vector<std::string> languages;
    const std::string list = lookup("LANGUAGE").value_or("");
    for (const std::string_view language : split(list, ':')) {
        if (!language.empty()) languages.emplace_back(language);
    }
    for (const std::string_view name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        std::string locale = lookup(name).value_or("");
        if (!locale.empty() && locale != "C" && locale != "POSIX") languages.push_back(std::move(locale));
    }
    return languages;
}

std::string_view match_language(std::string_view setting, std::span<const std::string> system_languages) {
    if (const auto chosen = std::ranges::find(kSupportedLanguages, setting); chosen != kSupportedLanguages.end()) {
        return *chosen;
    }
    for (const std::string& system_language : system_languages) {
        if (const auto language = language_for(system_language)) return *language;
    }
    return kEnglish;
}

Translator::Translator(std::vector<std::string> system_languages)
    : system_languages_(std::move(system_languages)), language_(match_language({}, system_languages_)) {}

std::string Translator::tr(std::string_view key, std::initializer_list<Placeholder> placeholders) const {
    return fill_in(translate(key, ui_language()), placeholders);
}

std::string_view Translator::ui_language() const {
    const std::scoped_lock lock(mutex_);
    return language_;
}

bool Translator::set_ui_language(std::string_view setting) {
    const std::scoped_lock lock(mutex_);
    setting_ = setting;
    return resolve_language();
}

bool Translator::store_system_languages(std::vector<std::string> languages) {
    const std::scoped_lock lock(mutex_);
    if (!languages.empty()) system_languages_ = std::move(languages);
    return resolve_language();
}

bool Translator::resolve_language() {
    const std::string_view earlier = std::exchange(language_, match_language(setting_, system_languages_));
    return earlier != language_;
}

}  // namespace quillet
