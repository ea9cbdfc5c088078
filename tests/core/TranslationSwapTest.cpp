/*
 * Checks how a swap decides whether the old translation can be kept the other way round. That
 * rests on textIsInLanguage, which weighs a recognizer's hypotheses against a language, so the
 * first tests pin down its thresholds and tag matching and the later ones what make builds from
 * the answer. A recognizer can be passed in, which lets most tests fix the confidences; one test
 * uses the default recognizer on real sentences.
 */
#include "core/TranslationSwap.h"

#include <gtest/gtest.h>

#include <vector>

namespace tolvane {
namespace {

// Makes a recognizer that ignores the text and returns fixed hypotheses from its own copy. It also
// checks that two are asked for, since the lead of the best over the second is part of the
// decision.
TranslationSwap::Recognizer recognizerGiving(QList<LanguageHypothesis> hypotheses) {
    return [hypotheses](const QString&, int maximum) {
        EXPECT_EQ(maximum, 2);
        return hypotheses;
    };
}

// The best hypothesis must reach 0.8 and also lead the second clearly: 0.85 against 0.70 is high
// enough but leads by 0.15, and fails. Regions are ignored, no and nb count as the same language,
// and scripts are compared when both tags have one.
TEST(TranslationSwapTest, ConfidenceThresholdsAndLanguageMatching) {
    struct Case {
        const char* name;
        QList<LanguageHypothesis> hypotheses;
        QString language;
        bool expected;
    };
    // In binary floating point 1.0 minus 0.8 comes out slightly below 0.2, so a plain comparison
    // of that difference with 0.2 would fail the exact margin case.
    const std::vector<Case> cases{
        {"no hypothesis", {}, "en", false},
        {"single 0.8 passes", {{"en", 0.8}}, "en", true},
        {"single 0.79 fails", {{"en", 0.79}}, "en", false},
        {"margin 0.15 fails", {{"en", 0.85}, {"es", 0.70}}, "en", false},
        {"margin exactly 0.2 passes", {{"en", 1.0}, {"es", 0.8}}, "en", true},
        {"unsorted hypotheses are ordered first", {{"es", 0.05}, {"en", 0.9}}, "en", true},
        {"equal hypotheses fail", {{"en", 0.9}, {"es", 0.9}}, "en", false},
        {"another language", {{"es", 0.95}}, "en", false},
        {"nb for no", {{"no", 0.9}}, "nb", true},
        {"no for nb", {{"nb", 0.9}}, "no", true},
        {"region ignored", {{"en", 0.9}}, "en-US", true},
        {"scripts differ", {{"zh-Hans", 0.9}}, "zh-Hant", false},
        {"scripts equal", {{"zh-Hans", 0.9}}, "zh-Hans", true},
        {"no script to compare", {{"zh-Hans", 0.9}}, "zh", true},
        {"unparsable hypothesis", {{"", 0.9}}, "en", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TranslationSwap::textIsInLanguage("text", {c.language}, recognizerGiving(c.hypotheses)),
                  c.expected);
    }
}

TEST(TranslationSwapTest, RecognisesRealSentences) {
    struct Case {
        QString text;
        QString language;
    };
    const std::vector<Case> cases{
        {"The weather is lovely today, so we are going for a long walk along the river.", "en"},
        {"Hoy hace muy buen tiempo, así que vamos a dar un largo paseo junto al río.", "es"},
        {"今日はとても良い天気なので、川沿いを長く散歩するつもりです。", "ja"},
        {"Cuaca hari ini sangat bagus, jadi kami akan berjalan-jalan panjang di sepanjang sungai.", "id"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // Each sentence is tried against all four languages, so a sentence must be refused for the
        // three others as well as accepted for its own.
        for (const Case& other : cases) {
            EXPECT_EQ(TranslationSwap::textIsInLanguage(c.text, {other.language}),
                      other.language == c.language)
                << other.language.toStdString();
        }
    }
    // Text that is empty, or has only digits and punctuation, gives no language to be confident
    // about.
    EXPECT_FALSE(TranslationSwap::textIsInLanguage("", {"en"}));
    EXPECT_FALSE(TranslationSwap::textIsInLanguage("12345 !!! ???", {"en"}));
}

// With no translation to turn round, the text stays as typed, spaces included, even though the
// recognizer is sure of its language.
TEST(TranslationSwapTest, WithoutAResultOnlyTheLanguagesChange) {
    const TranslationDirection englishToSpanish{{"en"}, {"es"}};
    const auto swap =
        TranslationSwap::make("  Hello  ", englishToSpanish, std::nullopt, recognizerGiving({{"en", 1}}));
    EXPECT_EQ(swap.source, "  Hello  ");
    EXPECT_EQ(swap.direction, (TranslationDirection{{"es"}, {"en"}}));
    EXPECT_FALSE(swap.result);
}

TEST(TranslationSwapTest, AConfidentSourceKeepsTheTranslationTheOtherWayRound) {
    const TranslationDirection englishToSpanish{{"en"}, {"es"}};
    const SavedTranslation current =
        SavedTranslation::make(englishToSpanish, "  Good morning\n", "\n Buenos días  ");

    // The old result becomes the source text with its whitespace intact, while the kept
    // translation holds that source trimmed. It gets a new id, because it is a different
    // translation from the one it was made from.
    const auto kept =
        TranslationSwap::make(current.source, englishToSpanish, current, recognizerGiving({{"en", 0.97}}));
    EXPECT_EQ(kept.source, "\n Buenos días  ");
    EXPECT_EQ(kept.direction, (TranslationDirection{{"es"}, {"en"}}));
    ASSERT_TRUE(kept.result);
    EXPECT_NE(kept.result->id, current.id);
    EXPECT_EQ(kept.result->direction, kept.direction);
    EXPECT_EQ(kept.result->source, "Buenos días");
    EXPECT_EQ(kept.result->result, "  Good morning\n");

    // At 0.7 the old source is not surely English, so it cannot serve as the English translation.
    // The text and languages still swap, but no result comes with them.
    const auto retranslated =
        TranslationSwap::make(current.source, englishToSpanish, current, recognizerGiving({{"en", 0.7}}));
    EXPECT_EQ(retranslated.source, "\n Buenos días  ");
    EXPECT_FALSE(retranslated.result);
}

} // namespace
} // namespace tolvane
