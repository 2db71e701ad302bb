#include "app/core/translations.hpp"

#include <map>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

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
    EXPECT_THAT(languages_of({{"LANG", "ja"}, {"LC_MESSAGES", "ko"}, {"LC_ALL", "es"}, {"LANGUAGE", ":de::fr"}}),
                ElementsAre("de", "fr", "es", "ko", "ja"));
    EXPECT_THAT(languages_of({{"LANG", "C"}, {"LC_MESSAGES", "POSIX"}, {"LC_ALL", ""}}), IsEmpty());
}

TEST(Translations, SaysWhenTheLanguageChanges) {
    Translator translator({"de-AT"});
    EXPECT_EQ(translator.ui_language(), "de");
    EXPECT_FALSE(translator.store_system_languages({}));
    EXPECT_FALSE(translator.set_ui_language("de"));
    EXPECT_FALSE(translator.store_system_languages({"tr-TR"}));
    EXPECT_EQ(translator.tr("Open Quillet"), "Open Quillet");

    EXPECT_TRUE(translator.set_ui_language(""));
    EXPECT_EQ(translator.tr("Open Quillet"), "Quillet'i aç");
    EXPECT_TRUE(translator.store_system_languages({"sv"}));
    EXPECT_EQ(translator.ui_language(), "en");
}

TEST(Translations, FillsInPlaceholdersAndLeavesOtherBracesAlone) {
    const Translator translator({"de"});
    EXPECT_EQ(translator.tr("{a} {b} {a} {{a}} {a", {{"a", "1"}}), "1 {b} 1 {1} {a");
    EXPECT_EQ(translator.tr("{path}: {error}", {{"path", "C:\\{error}"}, {"error", "denied"}}), "C:\\{error}: denied");
}

}  // namespace
}  // namespace quillet
