/*
 * Feeds sample sentences to recognizeLanguages and checks the hypotheses it returns, each a
 * language code with a confidence. The second argument caps how many come back. Clear text must
 * put the right language first, mixed text must give both of its languages, and text without words
 * must give an empty list.
 */
#include "platform/LanguageRecognition.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace tolvane;

namespace {

TEST(LanguageRecognitionTest, ClearTextIsRecognisedConfidently) {
    const std::pair<QString, QString> cases[] = {
        {"The weather was lovely yesterday, so we walked along the river until the sun went down.", "en"},
        {"El tiempo fue precioso ayer, así que caminamos por la orilla del río hasta que se puso el sol.",
         "es"},
        {QString::fromUtf8("昨日は天気がとても良かったので、日が沈むまで川沿いを散歩しました。"), "ja"},
        {QString::fromUtf8("昨天天气很好，所以我们沿着河边散步，一直走到太阳下山。我们都很开心。"),
         "zh-Hans"},
        {QString::fromUtf8("昨天天氣很好，所以我們沿著河邊散步，一直走到太陽下山。我們都很開心。"),
         "zh-Hant"},
        {QString::fromUtf8("אתמול מזג האוויר היה נפלא, אז טיילנו לאורך הנהר עד שהשמש שקעה."), "he"},
    };
    for (const auto& [text, language] : cases) {
        SCOPED_TRACE(language.toStdString());
        const auto hypotheses = recognizeLanguages(text, 2);
        // first() needs a non-empty list, so an empty one has to end this test here.
        ASSERT_FALSE(hypotheses.isEmpty());
        EXPECT_EQ(hypotheses.first().language, language);
        EXPECT_GE(hypotheses.first().confidence, 0.8);
        EXPECT_LE(hypotheses.first().confidence, 1.0);
    }
}

TEST(LanguageRecognitionTest, MixedTextGivesSeveralHypothesesMostLikelyFirst) {
    const QString text =
        "The weather was lovely yesterday, so we walked along the river until the sun went "
        "down and then we went home for dinner with our friends. "
        "El tiempo fue precioso ayer, así que caminamos por la orilla del río hasta que se puso el "
        "sol, y luego volvimos a casa para cenar.";
    auto hypotheses = recognizeLanguages(text, 3);
    ASSERT_GE(hypotheses.size(), 2);
    // Compared as a set because either language may come first; only the order of the confidences
    // is fixed.
    EXPECT_EQ((QSet<QString>{hypotheses[0].language, hypotheses[1].language}), (QSet<QString>{"en", "es"}));
    EXPECT_GE(hypotheses[0].confidence, hypotheses[1].confidence);

    // The same text gives at least two hypotheses above, so a single one here shows the cap at
    // work.
    EXPECT_EQ(recognizeLanguages(text, 1).size(), 1);
    EXPECT_TRUE(recognizeLanguages(text, 0).isEmpty());
}

TEST(LanguageRecognitionTest, TextWithoutLanguageGivesNoHypothesis) {
    // Half of a surrogate pair on its own is not valid UTF-16, and it must give an empty list too.
    const QString loneSurrogate(QChar(0xD800));
    for (const QString& text :
         {QString(), QString("   \n\t "), QString("12345 67 890"), loneSurrogate, QString::fromUtf8("😀😀😀")}) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_TRUE(recognizeLanguages(text, 2).isEmpty());
    }
}

} // namespace
