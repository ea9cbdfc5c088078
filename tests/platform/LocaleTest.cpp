/*
 * Pins down how language tags are checked, normalised, named and shortened. For malformed input,
 * the functions that return a code or a canonical tag give no value, while the display name and
 * the minimal form hand the input back unchanged.
 */
#include "platform/Locale.h"

#include <gtest/gtest.h>

namespace locale = tolvane::locale;

namespace {

TEST(LocaleTest, CanonicalIdentifiers) {
    // Letter case and the separator are both normalised: pt_BR becomes pt-BR and zh-hans becomes
    // zh-Hans.
    const std::pair<QString, QString> cases[] = {
        {"en", "en"},       {"ja", "ja"},           {"id", "id"},       {"EN", "en"},
        {"pt_BR", "pt-BR"}, {"zh-hans", "zh-Hans"}, {"en-US", "en-US"}, {"nb-NO", "nb-NO"},
    };
    for (const auto& [written, canonical] : cases) {
        SCOPED_TRACE(written.toStdString());
        EXPECT_EQ(locale::canonicalIdentifier(written), canonical);
    }
}

TEST(LocaleTest, GarbageIsRejectedBeforeIcuSeesIt) {
    // The near misses matter as much as the plain garbage: en- ends in an empty part, and es with
    // a newline is refused, not trimmed.
    for (const QString& garbage :
         {QString(""), QString("../../x"), QString("eng-spa;rm -rf"), QString("en|es"), QString(200, 'a'),
          QString("e"), QString("12"), QString("en-"), QString("es\n"), QString::fromUtf8("日本語")}) {
        SCOPED_TRACE(garbage.toStdString());
        EXPECT_FALSE(locale::isWellFormedIdentifier(garbage));
        EXPECT_FALSE(locale::canonicalIdentifier(garbage));
        EXPECT_FALSE(locale::languageCode(garbage));
        EXPECT_EQ(locale::englishDisplayName(garbage), garbage);
    }
}

TEST(LocaleTest, EnglishNamesAndCodes) {
    EXPECT_EQ(locale::englishDisplayName("ja"), "Japanese");
    EXPECT_EQ(locale::englishDisplayName("id"), "Indonesian");
    EXPECT_EQ(locale::englishDisplayName("pt-BR"), "Portuguese (Brazil)");
    // A code without a known name comes back as its own name.
    EXPECT_EQ(locale::englishDisplayName("qqq"), "qqq");
    EXPECT_EQ(locale::englishDisplayName("oc-aranes"), "Occitan (Aranese)");
    EXPECT_EQ(locale::englishDisplayName("ca-valencia"), "Catalan (Valencian)");
    EXPECT_EQ(locale::languageCode("zh-Hant"), "zh");
    EXPECT_EQ(locale::languageCode("nb-NO"), "nb");
    EXPECT_EQ(locale::scriptCode("zh-Hant"), "Hant");
    EXPECT_FALSE(locale::scriptCode("en"));
}

TEST(LocaleTest, MinimalIdentifiersDropWhatTheLanguageImplies) {
    EXPECT_EQ(locale::minimalIdentifier("en-US"), "en");
    EXPECT_EQ(locale::minimalIdentifier("zh-Hans"), "zh");
    // Traditional script is not what zh alone implies, so the short form must still mark it, here
    // with the region TW.
    EXPECT_EQ(locale::minimalIdentifier("zh-Hant"), "zh-TW");
    EXPECT_EQ(locale::minimalIdentifier("pt-BR"), "pt");
    EXPECT_EQ(locale::minimalIdentifier("es"), "es");
    EXPECT_EQ(locale::minimalIdentifier("not a tag"), "not a tag");
}

} // namespace
