/*
 * Checks how a split is chosen from text heights, when a text counts as tall, and how wide the
 * placeholder bars are. Most cases put a stub in place of text measurement, so limits can be hit
 * to the pixel and the calls recorded; a few use the real fonts, with texts well clear of the
 * limits. The choice measures the result first and turns to the source only if the result does not
 * fit.
 */
#include "window/TranslationSplit.h"

#include <gtest/gtest.h>

#include <limits>

using namespace tolvane;

namespace {

// Heights handed out by text instead of measured, with a record of what was asked.
struct FakeMeasure {
    FakeMeasure(qreal resultHeight, qreal sourceHeight)
        : resultHeight(resultHeight), sourceHeight(sourceHeight) {}

    qreal resultHeight;
    qreal sourceHeight;
    QList<int> styles;
    QList<qreal> widths;

    // The function returned holds a pointer to this object, so the object must outlive it. Texts
    // are told apart by their first word: one that starts with "source" gets the source height,
    // the rest the result height.
    TranslationSplit::Measure measure() {
        return [this](const QString& text, TolvaneTextStyle style, qreal width, qreal) {
            styles.append(style.index());
            widths.append(width);
            return text.startsWith(QLatin1String("source")) ? sourceHeight : resultHeight;
        };
    }
};

TEST(TranslationSplitTest, ChoosesFromTheMeasuredHeights) {
    struct Case {
        const char* name;
        qreal resultHeight;
        qreal sourceHeight;
        qreal height;
        TranslationSplit expected;
    };
    // At height 400 half is 200. A result fits with 88 to spare, so 112 is even and 113 is not.
    // The source needs 58 beyond its text: 142 + 58 = 200 just fits in half, 143 goes to
    // forty-sixty, and 22 + 58 = 80 is raised to the minimum of 102.
    const Case cases[] = {
        {"short result, exactly at the limit", 112, 0, 400, TranslationSplit::even()},
        {"short result", 26, 500, 400, TranslationSplit::even()},
        {"long result, source exactly fits", 200, 142, 400, TranslationSplit::sourceFits(200)},
        {"long result, one-line source keeps 102", 200, 22, 400, TranslationSplit::sourceFits(102)},
        {"long result, long source", 200, 143, 400, TranslationSplit::fortySixty()},
        {"result one pixel too tall", 113, 22, 400, TranslationSplit::sourceFits(102)},
    };
    for (const Case& c : cases) {
        FakeMeasure fake(c.resultHeight, c.sourceHeight);
        EXPECT_EQ(TranslationSplit::choose(QStringLiteral("source"), QStringLiteral("result"), 600, c.height,
                                           fake.measure()),
                  c.expected)
            << c.name;
    }
}

TEST(TranslationSplitTest, MeasuresTheResultFirstAndTheSourceOnlyWhenItMatters) {
    // A short result settles the choice, so one measurement is recorded, at 600 - 24 = 576.
    FakeMeasure even(26, 0);
    TranslationSplit::choose(QStringLiteral("source"), QStringLiteral("result"), 600, 400, even.measure());
    EXPECT_EQ(even.styles, QList<int>{6});
    EXPECT_EQ(even.widths, QList<qreal>{576});

    // A tall result makes the source matter too. The width of 20 is less than the 24 taken off,
    // and the measure receives -4 as it is, not clamped to zero.
    FakeMeasure tall(300, 22);
    TranslationSplit::choose(QStringLiteral("source"), QStringLiteral("result"), 20, 400, tall.measure());
    EXPECT_EQ(tall.styles, (QList<int>{6, 5}));
    EXPECT_EQ(tall.widths, (QList<qreal>{-4, -4}));
}

TEST(TranslationSplitTest, AResultOfMoreThan160CharactersIsMeasuredInTheSmallerStyle) {
    for (auto [length, style] : {std::pair{160, 6}, {161, 7}}) {
        FakeMeasure fake(26, 0);
        TranslationSplit::choose(QStringLiteral("source"), QString(length, QLatin1Char('r')), 600, 400,
                                 fake.measure());
        EXPECT_EQ(fake.styles.first(), style) << length;
    }
}

TEST(TranslationSplitTest, MeasuredForRealAShortPairSharesEvenly) {
    EXPECT_EQ(TranslationSplit::choose(QStringLiteral("Hello"), QStringLiteral("Hola"), 704, 306),
              TranslationSplit::even());
    // Forty characters repeated 12 times make 480, too tall for an even share of 306, while the
    // one-line source gets the minimum of 102.
    const QString longText = QStringLiteral("A translation that runs on for a while. ").repeated(12);
    EXPECT_EQ(TranslationSplit::choose(QStringLiteral("Hi"), longText, 704, 306),
              TranslationSplit::sourceFits(102));
}

// NaN is unequal to itself, so two splits that carry it differ even when built alike; code that
// compares splits to detect a change would see one each time.
TEST(TranslationSplitTest, ANaNPayloadEqualsNothing) {
    const qreal nan = std::numeric_limits<qreal>::quiet_NaN();
    EXPECT_FALSE(TranslationSplit::sourceFits(nan) == TranslationSplit::sourceFits(nan));
    EXPECT_FALSE(TranslationSplit::sourceFits(120) == TranslationSplit::sourceFits(121));
    EXPECT_FALSE(TranslationSplit::even() == TranslationSplit::fortySixty());
}

TEST(IsTallTextTest, LongMeansALineBreakInsideOrWiderThan244) {
    // The stub answers 244.5 only if the text begins with "wide". The case with spaces around it
    // therefore passes only when the white space is trimmed before measuring.
    const auto width = [](const QString& text) {
        return text.startsWith(QLatin1String("wide")) ? 244.5 : 244.0;
    };
    struct Case {
        const char* name;
        QString text;
        bool tall;
    };
    const Case cases[] = {
        {"empty", QString(), false},
        {"exactly 244 wide", QStringLiteral("narrow"), false},
        {"just over 244", QStringLiteral("wide"), true},
        {"break inside", QStringLiteral("one\ntwo"), true},
        {"CR LF inside", QStringLiteral("one\r\ntwo"), true},
        {"line separator", QStringLiteral("one\u2028two"), true},
        {"paragraph separator", QStringLiteral("one\u2029two"), true},
        {"next line", QStringLiteral("one\u0085two"), true},
        {"vertical tab", QStringLiteral("one\vtwo"), true},
        {"form feed", QStringLiteral("one\ftwo"), true},
        {"tab is no break", QStringLiteral("one\ttwo"), false},
        {"breaks only at the ends", QStringLiteral("\n\r\none two\n"), false},
        {"white space around a wide text", QStringLiteral("  wide  "), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isTallText(c.text, width), c.tall) << c.name;
}

// At a pixel a character, anything past 244 characters is already too wide, so a short beginning
// decides and the cost stays bounded. A text of 200 is still measured whole.
TEST(IsTallTextTest, ALongLineIsDecidedByItsBeginning) {
    qsizetype longestMeasured = 0;
    const auto width = [&](const QString& text) {
        longestMeasured = std::max(longestMeasured, text.size());
        return qreal(text.size()); // a pixel a character
    };
    EXPECT_TRUE(isTallText(QString(1024 * 1024, QLatin1Char('x')), width));
    EXPECT_LE(longestMeasured, 256) << "a megabyte on one line is not measured out";
    longestMeasured = 0;
    EXPECT_FALSE(isTallText(QString(200, QLatin1Char('x')), width));
    EXPECT_EQ(longestMeasured, 200);
}

TEST(IsTallTextTest, MeasuredForRealInTheSourceFont) {
    EXPECT_FALSE(isTallText(QStringLiteral("Good morning")));
    EXPECT_TRUE(isTallText(QStringLiteral("Good morning, how are you doing on this fine day?")));
}

TEST(SkeletonBarWidthsTest, OneBarForShortTextsTwoScaledBarsForLongOnes) {
    struct Case {
        bool isLong;
        qreal width;
        QList<qreal> widths;
    };
    // A short text gets its own width, held between 0 and 244. For a long one 12 comes off first
    // and the rest is scaled against 178 + 224 = 402: a width of 213 leaves 201, half of that,
    // which gives 89 and 112.
    const Case cases[] = {
        {false, 100, {100}},     {false, 300, {244}},     {false, -5, {0}},
        {true, 12, {0, 0}},      {true, 5, {0, 0}},       {true, -1, {0, 0}},
        {true, 414, {178, 224}}, {true, 900, {178, 224}}, {true, 213, {89, 112}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(skeletonBarWidths(c.isLong, c.width), c.widths) << c.isLong << " " << c.width;
}

} // namespace
