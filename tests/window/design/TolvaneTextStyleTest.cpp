/*
 * Tests the text styles that the layout depends on: which font faces they resolve to, how tall
 * they measure a text, and which style a translation gets. Measured heights have to be whole
 * multiples of a style's line height, whatever script or line breaks the text has. An optional
 * limit on measuring gives up exactness for very long texts. The choice of style for a translation
 * rests on counting characters as a reader sees them, not code units.
 */
#include "window/design/TolvaneTextStyle.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <QStringList>

#include <gtest/gtest.h>

#include <optional>

#include <cmath>

using namespace tolvane;

namespace {

TEST(TolvaneTextStyleTest, TheBundledFacesAreInstalled) {
    // Layout is only the same on every machine when these faces, not a fallback, are used.
    EXPECT_EQ(QFontInfo(TolvaneTextStyle(5).font()).family(), QStringLiteral("Noto Sans"));
    // `QFontInfo` reports the face actually found, not the one asked for. With a single family in
    // the list, a missing face shows up as a different name.
    QFont cjk = TolvaneTextStyle(5).font();
    cjk.setFamilies(QStringList{QStringLiteral("Noto Sans CJK JP")});
    EXPECT_EQ(QFontInfo(cjk).family(), QStringLiteral("Noto Sans CJK JP"));
}

TEST(TolvaneTextStyleTest, EmojiAreDrawnInTheColourEmojiFace) {
    // Checked before the possible skip, so the family list is tested even on a machine without the
    // face.
    EXPECT_TRUE(TolvaneTextStyle(6).font().families().contains(QStringLiteral("Noto Color Emoji")));
    // The face comes with the setup's packages; a machine set up by hand may lack it.
    if (!QFontDatabase::families().contains(QStringLiteral("Noto Color Emoji")))
        GTEST_SKIP() << "fonts-noto-color-emoji is not installed";
    QTextLayout layout(QStringLiteral("Hola 😀 👍🏽"), TolvaneTextStyle(6).font());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList faces;
    // A glyph run has one raw font, so text drawn from several faces is split into several runs
    // and a fallback face appears under its own name.
    for (const QGlyphRun& run : layout.glyphRuns()) faces << run.rawFont().familyName();
    EXPECT_TRUE(faces.contains(QStringLiteral("Noto Color Emoji"))) << faces.join(", ").toStdString();
}

TEST(TolvaneTextStyleTest, OneLineIsExactlyTheLineHeightOfEveryStyle) {
    for (int index = 0; index < TolvaneTextStyle::count; ++index) {
        const TolvaneTextStyle style(index);
        EXPECT_EQ(style.measuredHeight(QStringLiteral("Tolvane"), 400), style.lineHeight())
            << "style " << index;
        // Three lines must be exactly three times one line, with no leading or rounding added
        // between them.
        EXPECT_EQ(style.measuredHeight(QStringLiteral("Tolvane\nTolvane\nTolvane"), 400),
                  3 * style.lineHeight())
            << "style " << index;
    }
}

TEST(TolvaneTextStyleTest, MeasuringFollowsTheLinesAnEditorWouldShow) {
    const TolvaneTextStyle style(5);
    struct Case {
        const char* name;
        QString text;
        qreal lines;
    };
    // A line of style 5 is 22 px. The empty text still takes one line, and "one\n" takes two, 44
    // px, because the break opens a line for the cursor. The CJK and Korean rows need glyphs from
    // other faces, whose own metrics must not make the line taller.
    const Case cases[] = {
        {"empty", QString(), 1},
        {"trailing break", QStringLiteral("one\n"), 2},
        {"CJK", QStringLiteral("翻訳してください"), 1},
        {"Korean", QStringLiteral("번역해 주세요"), 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(style.measuredHeight(c.text, 400), c.lines * 22) << c.name;
}

TEST(TolvaneTextStyleTest, MeasuringWrapsAtTheWidthAndNeverBelowOnePixel) {
    const TolvaneTextStyle style(6);
    const QString sentence = QStringLiteral("The quick brown fox jumps over the lazy dog again and again");
    const qreal wide = style.measuredHeight(sentence, 2000);
    const qreal narrow = style.measuredHeight(sentence, 200);
    // 26 is one line of style 6, so at 2000 px the sentence does not wrap.
    EXPECT_EQ(wide, 26);
    EXPECT_GT(narrow, wide);
    EXPECT_EQ(std::fmod(narrow, 1.0), 0);
    // A width of zero or less lays out at one pixel: broken into several lines, not nothing.
    const qreal onePixel = style.measuredHeight(QStringLiteral("abc"), 1);
    EXPECT_GT(onePixel, 26);
    // Zero and negative widths must give the same height as one pixel, so a caller that measures
    // before it has been laid out still gets a usable height.
    EXPECT_EQ(style.measuredHeight(QStringLiteral("abc"), 0), onePixel);
    EXPECT_EQ(style.measuredHeight(QStringLiteral("abc"), -40), onePixel);
}

TEST(TolvaneTextStyleTest, MeasuringUpToALimitIsExactBelowItAndAboveItPast) {
    const TolvaneTextStyle style(5);
    // The last break opens an empty line, so 3000 repeats make 3001 lines, or 66022 px at 22 px
    // each.
    const QString lines = QStringLiteral("Tolvane\n").repeated(3000);      // 3001 lines
    const QString paragraph = QStringLiteral("Tolvane ").repeated(3000); // one wrapped paragraph
    const qreal paragraphHeight = style.measuredHeight(paragraph, 400);
    struct Case {
        const char* name;
        QString text;
        qreal limit;
        // Holds the full height where the result must be exact. When it is empty, the result is
        // only known to exceed the limit, so it may be compared with that limit but not used as a
        // height.
        std::optional<qreal> exact; // else only above the limit
    };
    // Both ways a text can grow tall are covered, many short lines and one wrapped paragraph. A
    // short text gives its exact 44 px even over a limit of 30.
    const Case cases[] = {
        {"short text under the limit", QStringLiteral("Tolvane\nTolvane"), 100, 44},
        {"short text over the limit", QStringLiteral("Tolvane\nTolvane"), 30, 44},
        {"many lines under a high limit", lines, 1e6, 3001 * 22},
        {"many lines over the limit", lines, 100, std::nullopt},
        {"long paragraph under a high limit", paragraph, 1e6, paragraphHeight},
        {"long paragraph over the limit", paragraph, 100, std::nullopt},
    };
    for (const Case& c : cases) {
        const qreal height = style.measuredHeight(c.text, 400, c.limit);
        if (c.exact)
            EXPECT_EQ(height, *c.exact) << c.name;
        else
            EXPECT_GT(height, c.limit) << c.name;
    }
    EXPECT_EQ(style.measuredHeight(lines, 400), 3001 * 22);
}

TEST(TolvaneTextStyleTest, ATranslationOfMoreThan160CharactersGetsTheSmallerStyle) {
    // In UTF-16 this is eight code units, three surrogate pairs and two joiners, so 160 of them
    // have a length of 1280. `QString::size()` therefore cannot stand in for the count.
    const QString family = QStringLiteral("👨‍👩‍👧"); // five code points, one character
    struct Case {
        const char* name;
        QString text;
        int style;
    };
    // Each kind of text is tried at 160 and 161 characters, because 160 still gets style 6 and 161
    // gets style 7. A letter with ten marks is eleven code units but one character, so 160 of them
    // are 1760 units and must keep the larger style.
    const Case cases[] = {
        {"empty", QString(), 6},
        {"160 letters", QString(160, QLatin1Char('a')), 6},
        {"161 letters", QString(161, QLatin1Char('a')), 7},
        {"160 emoji of several code points", family.repeated(160), 6},
        {"161 emoji", family.repeated(161), 7},
        // Longer than the first beginning counted, cut inside a character.
        {"a letter and 159 emoji", QStringLiteral("b") + family.repeated(159), 6},
        {"a letter and 160 emoji", QStringLiteral("b") + family.repeated(160), 7},
        {"160 letters of ten marks each", QStringLiteral("a\u0301\u0302\u0303\u0304\u0306\u0307\u0308\u030A\u030B\u030C").repeated(160), 6},
        {"161 letters of ten marks each", QStringLiteral("a\u0301\u0302\u0303\u0304\u0306\u0307\u0308\u030A\u030B\u030C").repeated(161), 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TolvaneTextStyle::forTranslation(c.text).index(), c.style) << c.name;
}

TEST(TolvaneTextStyleTest, CharactersAreCountedAsUserPerceived) {
    EXPECT_EQ(characterCount(QString()), 0);
    EXPECT_EQ(characterCount(QStringLiteral("e\u0301")), 1);
    EXPECT_EQ(characterCount(QStringLiteral("\r\n")), 1);
    // Four regional indicator symbols pair up into two flags, so neither code units nor code
    // points give the right count.
    EXPECT_EQ(characterCount(QStringLiteral("🇯🇵🇰🇷")), 2);
}

} // namespace
