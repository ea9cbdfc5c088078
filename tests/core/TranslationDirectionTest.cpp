/*
 * Tests the text ids that stand for a source and target language, and the names shown for such a
 * pair. fromID reads either a built-in name such as japaneseToEnglish or the form
 * v2|source|target, and brings the codes to canonical spelling. id goes the other way and prefers
 * the built-in name. encode and decode carry the same id through JSON.
 */
#include "core/TranslationDirection.h"

#include <gtest/gtest.h>

using namespace tolvane;

namespace {

// Builds the pair directly, without going through fromID, so a test can also hold pairs that
// parsing would refuse.
TranslationDirection pair(const char* source, const char* target) {
    return {TranslationLanguage{source}, TranslationLanguage{target}};
}

TEST(TranslationDirectionTest, BuiltInNamesAndTheirOrder) {
    const std::pair<const char*, TranslationDirection> expected[] = {
        {"japaneseToEnglish", pair("ja", "en")},    {"englishToJapanese", pair("en", "ja")},
        {"englishToIndonesian", pair("en", "id")},  {"indonesianToEnglish", pair("id", "en")},
        {"indonesianToJapanese", pair("id", "ja")}, {"japaneseToIndonesian", pair("ja", "id")},
    };
    const auto& table = TranslationDirection::legacyPairs();
    // Has to hold before the loop, which indexes expected by the table's size.
    ASSERT_EQ(table.size(), std::size(expected));
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].name, expected[i].first);
        EXPECT_EQ(table[i].direction, expected[i].second);
        EXPECT_EQ(table[i].direction.id(), expected[i].first);
    }
    EXPECT_EQ(TranslationDirection::indonesianToEnglish(), pair("id", "en"));
}

TEST(TranslationDirectionTest, ParsesPairIds) {
    // Underscores become hyphens, letter case is normalised and the old code iw becomes he.
    // v2|en|EN is accepted as en to en, whereas fromID refuses v2|en|en and decode refuses both.
    const std::pair<const char*, TranslationDirection> cases[] = {
        {"japaneseToEnglish", pair("ja", "en")}, {"v2|ko|en", pair("ko", "en")},
        {"v2|en|ja", pair("en", "ja")},          {"v2|EN|JA", pair("en", "ja")},
        {"v2|en|EN", pair("en", "en")},          {"v2|pt_BR|zh-hans", pair("pt-BR", "zh-Hans")},
        {"v2|iw|en", pair("he", "en")},
    };
    for (const auto& [id, direction] : cases) {
        SCOPED_TRACE(id);
        EXPECT_EQ(TranslationDirection::fromID(id), direction);
    }
}

TEST(TranslationDirectionTest, RejectsMalformedAndHostileIds) {
    // The prefix and the built-in names are case-sensitive, nothing is trimmed, and a v2 id has
    // exactly three parts. The last entry passes its length of 9 because the text would otherwise
    // end at the NUL, leaving v2|en, which is refused for a different reason.
    const QString ids[] = {
        "JapaneseToEnglish",
        "",
        "v2",
        "v2|en",
        "v2||ja",
        "v2|en|",
        "v2|en|ja|",
        "|v2|en|ja",
        "V2|en|ja",
        "v3|en|ja",
        "v2|en|en",
        " v2|en|ja",
        "v2| en|ja",
        "v2|../../x|en",
        "v2|en|/usr/bin/sh",
        "v2|eng-spa;rm -rf|en",
        "v2|en|es\n",
        "v2|en|" + QString(200, 'a'),
        QString::fromUtf8("v2|日本|en"),
        "v2|en|es|",
        "v2|e|es",
        "v2|12|en",
        QString::fromUtf8("v2|en\0|es", 9),
    };
    for (const QString& id : ids) {
        SCOPED_TRACE(id.toStdString());
        EXPECT_FALSE(TranslationDirection::fromID(id));
    }
}

TEST(TranslationDirectionTest, IdsNameBuiltInPairsAndVersionTheRest) {
    // Reading the v2 form of a built-in pair and writing it again yields the name, so such a pair
    // has a single id on output. A region makes it a different pair: en-US to ja keeps the v2
    // form.
    EXPECT_EQ(TranslationDirection::fromID("v2|en|ja")->id(), "englishToJapanese");
    EXPECT_EQ(pair("ko", "en").id(), "v2|ko|en");
    EXPECT_EQ(pair("en-US", "ja").id(), "v2|en-US|ja");
    EXPECT_EQ(TranslationDirection::pairID("id", "ja"), "indonesianToJapanese");
}

TEST(TranslationDirectionTest, CodedFormIsTheIdAndRefusesInvalidPairs) {
    EXPECT_EQ(pair("en", "es").encode(), QJsonValue("v2|en|es"));
    const auto decoded = TranslationDirection::decode(QJsonValue("englishToIndonesian"));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, TranslationDirection::englishToIndonesian());

    const auto invalid = TranslationDirection::decode(QJsonValue("v2|en|en"));
    ASSERT_FALSE(invalid);
    EXPECT_EQ(invalid.error().description, "Invalid translation pair");
    EXPECT_FALSE(TranslationDirection::decode(QJsonValue("v2|en|EN")));
    // A JSON value that isn't a string is an error too, not an empty pair.
    EXPECT_FALSE(TranslationDirection::decode(QJsonValue(42)));
    EXPECT_FALSE(TranslationDirection::decode(QJsonValue::Null));
}

TEST(TranslationDirectionTest, TitlesAndSpokenNames) {
    EXPECT_EQ(TranslationDirection::englishToJapanese().title(), "English → Japanese");
    EXPECT_EQ(TranslationDirection::englishToJapanese().spokenName(), "English to Japanese");
    // qqq has no known name, so the code itself is shown.
    EXPECT_EQ(pair("qqq", "en").title(), "qqq → English");
    EXPECT_EQ(pair("en", "qqq").spokenName(), "English to qqq");
}

TEST(TranslationLanguageTest, PlaceholdersAndHeadingsFollowTheLanguageCode) {
    // Lookup goes by the primary code, so ko-KR finds the Korean texts, and nb-NO and no share the
    // Norwegian ones. The Chinese, Portuguese and invalid identifiers here get the English texts.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"en", "Type or paste text…", "Translation"},
        {"zh-Hans", "Type or paste text…", "Translation"},
        {"pt-BR", "Type or paste text…", "Translation"},
        {"not a tag", "Type or paste text…", "Translation"},
        {"id", "Ketik atau tempel teks…", "Terjemahan"},
        {"ja", "テキストを入力または貼り付け…", "翻訳"},
        {"ko-KR", "텍스트를 입력하거나 붙여넣으세요…", "번역"},
        {"nb-NO", "Skriv eller lim inn tekst…", "Oversettelse"},
        {"no", "Skriv eller lim inn tekst…", "Oversettelse"},
    };
    for (const auto& [identifier, placeholder, heading] : cases) {
        SCOPED_TRACE(identifier);
        const TranslationLanguage language{QString::fromUtf8(identifier)};
        EXPECT_EQ(language.inputPlaceholder(), QString::fromUtf8(placeholder));
        EXPECT_EQ(language.translationHeading(), QString::fromUtf8(heading));
    }
}

} // namespace
