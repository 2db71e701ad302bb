// The texts that the program itself shows (tray menu, message boxes, installers' notes), in the interface language.
// The page has texts of its own.
#pragma once

#include <array>
#include <initializer_list>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/env_lookup.hpp"

namespace quillet {

/// English, the language of the keys, comes first.
inline constexpr std::array<std::string_view, 14> kSupportedLanguages{"en",    "zh-Hans", "hi", "es", "ar", "fr", "bn",
                                                                      "pt-BR", "ru",      "id", "de", "tr", "ko", "ja"};

/// The languages named by LANGUAGE, LC_ALL, LC_MESSAGES and LANG, most wanted first. Usually none on Windows.
[[nodiscard]] std::vector<std::string> env_languages(const EnvLookup& lookup);

/// One of `kSupportedLanguages`: the setting when it is exactly one of them, else the first of the system's languages
/// ("de-AT", "pt_PT.UTF-8") that has a translation, else English.
[[nodiscard]] std::string_view match_language(std::string_view setting, std::span<const std::string> system_languages);

/// Puts `value` in place of every "{name}" of a text.
struct Placeholder {
    std::string_view name;
    std::string_view value;
};

/// Keeps the interface language and translates into it. Safe on any thread.
class Translator {
public:
    explicit Translator(std::vector<std::string> system_languages = {});

    /// The English text `key` in the interface language, or as it is when there is no translation:
    /// `tr("Open {name}", {{"name", title}})`. Values are inserted as they are and never searched for placeholders.
    [[nodiscard]] std::string tr(std::string_view key, std::initializer_list<Placeholder> placeholders = {}) const;

    /// One of `kSupportedLanguages`; the view stays valid for ever.
    [[nodiscard]] std::string_view ui_language() const;

    /// Takes the user's language setting. True when the interface language changed.
    bool set_ui_language(std::string_view setting);

    /// Takes the system's languages; an empty list keeps the earlier ones. True when the interface language changed.
    bool store_system_languages(std::vector<std::string> languages);

private:
    /// Needs `mutex_` held. True when the language changed.
    bool resolve_language();

    mutable std::mutex mutex_;
    std::string setting_;
    std::vector<std::string> system_languages_;
    std::string_view language_;
};

}  // namespace quillet
