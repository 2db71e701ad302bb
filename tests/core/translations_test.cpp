/*
 * Checks how a language is chosen, how placeholders are filled in, and that the embedded table is
 * complete. An exact setting wins over the system's languages, which are tried in order, with
 * English as the last resort. The English text is itself the key of a translation, so a text
 * missing from the table can still be shown. The last test walks the whole table and compares the
 * placeholders of each form with those of its key.
 */
#include "app/core/translations.hpp"

#include <map>
#include <set>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/json.hpp"
#include "base/text.hpp"
#include "embedded/translations.hpp"

namespace quillet {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(Translations, MatchesTheSettingFirstAndThenTheSystem) {
    const struct {
        std::string_view setting;
        std::vector<std::string> system;
        std::string_view expected;
    } cases[] = {
        {"", {}, "en"},
        {"tr", {"de"}, "tr"},
        {"TR", {"de"}, "de"},
        {"pt-br", {}, "en"},
        {"auto", {"DE_de.UTF-8"}, "de"},
        {"", {"fr.UTF-8"}, "fr"},
        {"", {"zh-CN"}, "zh-Hans"},
        {"", {"zh-TW", "zh_HK", "zh-MO", "zh-Hant-CN", "ja-JP"}, "ja"},
        {"", {"pt-PT"}, "pt-BR"},
        {"", {"es-419"}, "es"},
        {"", {"sv-SE", "kok-IN"}, "en"},
        {"", {"", "-de", ".de", "ko"}, "ko"},
        {"", {"en-GB", "de"}, "en"},
    };
    for (const auto& [setting, system, expected] : cases) {
        EXPECT_EQ(match_language(setting, system), expected) << setting << testing::PrintToString(system);
    }
}

TEST(Translations, ReadsLanguagesFromTheEnvironment) {
    const auto languages_of = [](const std::map<std::string_view, std::string>& variables) {
        return env_languages([&](std::string_view name) {
            return variables.contains(name) ? std::optional(variables.at(name)) : std::nullopt;
        });
    };
    // LANGUAGE comes first and may list several names; the empty ones between its colons are
    // dropped. LC_ALL, LC_MESSAGES and LANG follow, whatever order they are given in.
    EXPECT_THAT(languages_of({{"LANG", "ja"}, {"LC_MESSAGES", "ko"}, {"LC_ALL", "es"}, {"LANGUAGE", ":de::fr"}}),
                ElementsAre("de", "fr", "es", "ko", "ja"));
    EXPECT_THAT(languages_of({{"LANG", "C"}, {"LC_MESSAGES", "POSIX"}, {"LC_ALL", ""}}), IsEmpty());
}

TEST(Translations, SaysWhenTheLanguageChanges) {
    Translator translator({"de-AT"});
    EXPECT_EQ(translator.ui_language(), "de");
    // An empty list is ignored. Taken at its word it would lead to English, which would be a
    // change.
    EXPECT_FALSE(translator.store_system_languages({}));
    EXPECT_FALSE(translator.set_ui_language("de"));
    // The chosen de hides this change, but the list is kept: clearing the setting below brings up
    // Turkish without being told again.
    EXPECT_FALSE(translator.store_system_languages({"tr-TR"}));
    EXPECT_EQ(translator.tr("Open Quillet"), "Quillet öffnen");

    EXPECT_TRUE(translator.set_ui_language(""));
    EXPECT_EQ(translator.tr("Open Quillet"), "Quillet'i aç");
    EXPECT_TRUE(translator.store_system_languages({"sv"}));
    EXPECT_EQ(translator.ui_language(), "en");
}

TEST(Translations, FillsInPlaceholdersAndLeavesOtherBracesAlone) {
    const Translator translator({"de"});
    // Only a closed brace pair around a known name is replaced. {b} has no value and the last {a
    // has no end, so both stay, and {{a}} loses just its inner pair.
    EXPECT_EQ(translator.tr("{a} {b} {a} {{a}} {a", {{"a", "1"}}), "1 {b} 1 {1} {a");
    // Values are not searched for placeholders again, so the {error} inside the path stays as it
    // is.
    EXPECT_EQ(translator.tr("{path}: {error}", {{"path", "C:\\{error}"}, {"error", "denied"}}), "C:\\{error}: denied");
}

TEST(Translations, TranslatesOrFallsBackToEnglish) {
    EXPECT_EQ(Translator().tr("Open {name}", {{"name", "Notepad"}}), "Open Notepad");
    EXPECT_EQ(Translator({"de"}).tr("Open {name}", {{"name", "Notepad"}}), "Notepad öffnen");
    // There is no German entry for this text, so the English key is used, with its placeholder
    // still filled in.
    EXPECT_EQ(Translator({"de"}).tr("Close {name}", {{"name", "Notepad"}}), "Close Notepad");
    EXPECT_EQ(Translator({"ru"}).tr("{count} repos", {{"count", "1"}}), "репозиториев: 1");
}

// Counts repeats, so a translation that uses a name once where the key has it twice is noticed.
// The names are views into the text, which must outlive them.
std::multiset<std::string_view> placeholders_in(std::string_view text) {
    std::multiset<std::string_view> names;
    while (const auto brace = split_once(text, "{")) {
        text = brace->second;
        names.insert(text.substr(0, text.find('}')));
    }
    return names;
}

TEST(Translations, EveryTextIsThereAndKeepsItsPlaceholders) {
    // Refusing repeated keys catches a text entered twice, which could otherwise go unnoticed.
    const auto document = read_json(embedded::translations(), {.refuse_repeated_keys = true});
    ASSERT_TRUE(document);
    EXPECT_EQ(document->at("languages"), Json(kSupportedLanguages));
    // This number has to change whenever a text is added to the table or taken out.
    EXPECT_EQ(document->at("strings").size(), 59u);

    for (const auto& [key, translations] : document->at("strings").items()) {
        SCOPED_TRACE(key);
        std::vector<std::string> languages;
        for (const auto& [language, entry] : translations.items()) {
            languages.push_back(language);
            // A plain string is treated as a lone other form, so that it passes through the same
            // checks as an entry with several plural forms.
            const Json forms = entry.is_object() ? entry : Json{{"other", entry}};
            EXPECT_NE(text_at(forms, "other"), "") << language;
            for (const Json& form : forms) {
                EXPECT_EQ(placeholders_in(as_text(form).value()), placeholders_in(key)) << language;
            }
        }
        // The first supported language is left out, since English texts are the keys themselves.
        // The others must all be there, in the same order.
        EXPECT_THAT(languages, testing::ElementsAreArray(kSupportedLanguages.begin() + 1, kSupportedLanguages.end()));
    }
}

}  // namespace
}  // namespace quillet
