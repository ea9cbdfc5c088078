/*
 * Checks how language tags map to Apertium codes and back, and how a mode name splits into its
 * source and target codes. Lists are compared with their order, and an empty list or nullopt
 * stands for input that must be refused or has no match. Table rows run under a trace, so a
 * failure names its input.
 */
#include "platform/ApertiumLanguages.h"

#include <gtest/gtest.h>

using namespace tolvane::apertium;

namespace {

// Codes for the tag's region or variant come before those of the bare language, so en-US gives
// eng_US and en_US, then eng and en. A region without codes of its own falls away, as en-AU shows,
// and upper case makes no difference.
TEST(ApertiumLanguagesTest, TagsMapToTheirOwnRowThenTheirLanguage) {
    const std::pair<QString, QStringList> cases[] = {
        {"en", {"eng", "en"}},
        {"EN", {"eng", "en"}},
        {"en-US", {"eng_US", "en_US", "eng", "en"}},
        {"en-GB", {"eng_GB", "en_GB", "eng", "en"}},
        {"en-AU", {"eng", "en"}},
        {"pt-BR", {"por_BR", "pt_BR", "por", "pt"}},
        {"ca-ES-valencia", {"cat_valencia", "ca_valencia", "cat", "ca"}},
        {"ca-ES", {"cat", "ca"}},
        {"nb-NO", {"nob"}},
        {"hr", {"hbs_HR", "hbs"}},
        {"sr-Latn", {"hbs_SR", "hbs"}},
        {"sr-Latn-RS", {"hbs_SR", "hbs"}},
        {"en-Latn", {"eng", "en"}}, // the usual script of English
        {"sr", {}},                 // Serbian is written in Cyrillic unless it says otherwise
        {"sr-Cyrl", {}},
        {"zh-Hans", {}},
        {"ja", {}},
    };
    for (const auto& [tag, codes] : cases) {
        SCOPED_TRACE(tag.toStdString());
        EXPECT_EQ(codesForTag(tag), codes);
    }
}

// Codes make up mode names, and those name files on disk, so path pieces and shell text must not
// get through. Two rows begin with a real tag, en, which a match on the beginning alone would
// accept.
TEST(ApertiumLanguagesTest, IdentifiersFromStoredDataMapToNothing) {
    for (const QString& tag : {QString("../../x"), QString("eng-spa;rm -rf"), QString("en|es"), QString(),
                               QString(200, 'a'), QString("en/../es")}) {
        SCOPED_TRACE(tag.toStdString());
        EXPECT_TRUE(codesForTag(tag).isEmpty());
    }
}

// The way back is not an exact inverse: ca-ES-valencia leads to cat_valencia, which gives back the
// shorter ca-valencia. One code may also serve several tags, as hbs does.
TEST(ApertiumLanguagesTest, CodesMapBackToEveryTagTheyServe) {
    EXPECT_EQ(tagsForCode("eng"), QStringList{"en"});
    EXPECT_EQ(tagsForCode("es"), QStringList{"es"});
    EXPECT_EQ(tagsForCode("eng_US"), QStringList{"en-US"});
    EXPECT_EQ(tagsForCode("cat_valencia"), QStringList{"ca-valencia"});
    EXPECT_EQ(tagsForCode("hbs"), (QStringList{"bs", "hr", "sr-Latn"}));
    EXPECT_TRUE(tagsForCode("jpn").isEmpty());
}

// The hyphen separates the codes and an underscore belongs to a code, so spa-eng_US gives spa and
// eng_US. Two hyphens, none, or a path in front give nothing.
TEST(ApertiumLanguagesTest, ModeNamesSplitIntoTwoCodes) {
    struct Case {
        QString mode;
        std::optional<std::pair<QString, QString>> codes;
    };
    const Case cases[] = {
        {"eng-spa", std::pair{"eng", "spa"}},
        {"es-gl", std::pair{"es", "gl"}},
        {"spa-eng_US", std::pair{"spa", "eng_US"}},
        {"eng-cat_valencia", std::pair{"eng", "cat_valencia"}},
        {"oc_aran-ca", std::pair{"oc_aran", "ca"}},
        {"eng-spa-anmor", std::nullopt},
        {"eng_spa", std::nullopt},
        {"../eng-spa", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [mode, codes] : cases) {
        SCOPED_TRACE(mode.toStdString());
        const auto split = splitModeName(mode);
        // Stops here on a mismatch, so codes is dereferenced below only when it holds a pair.
        ASSERT_EQ(split.has_value(), codes.has_value());
        if (split) {
            EXPECT_EQ(std::pair(split->source, split->target), *codes);
        }
    }
}

} // namespace
