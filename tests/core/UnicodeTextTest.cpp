/*
 * Tests canonical text comparison and the blank check. One table of text pairs is compared
 * directly, in both orders, and then again embedded in padding, in long ASCII text and in long
 * Cyrillic text, so a pair has to give the same answer wherever it stands. A second test compares
 * very long texts that differ at one end or hardly at all. The loop over the code points guards
 * the limit of four that comparing by length depends on, so it belongs with the comparison
 * although it does not call it.
 */
#include "core/UnicodeText.h"

#include <QList>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

TEST(UnicodeTextTest, TextsCompareAsUnicodeText) {
    struct Case {
        const char* name;
        QString a;
        QString b;
        bool equal;
    };
    // Equal rows share one canonical decomposition. In the second row the dot below has a lower
    // combining class than the acute, so both orders sort to U+0323 U+0301. The ligature U+FB01
    // has only a compatibility decomposition, which canonical equality ignores, so it differs from
    // "fi".
    const Case cases[] = {
        {"precomposed and decomposed", u"café"_qs, u"cafe\u0301"_qs, true},
        {"marks in either order", u"a\u0323\u0301"_qs, u"a\u0301\u0323"_qs, true},
        {"a singleton and its target", u"\u212B"_qs, u"\u00C5"_qs, true},
        {"a Hangul syllable and its letters", u"\uD55C"_qs, u"\u1112\u1161\u11AB"_qs, true},
        {"a letter with three marks and its parts", u"\u1F82"_qs, u"\u03B1\u0313\u0300\u0345"_qs, true},
        {"a letter with and without its mark", u"cafe"_qs, u"café"_qs, false},
        {"a compatibility form", u"\uFB01"_qs, u"fi"_qs, false},
        {"different accented texts", u"La reunión"_qs, u"La reunion"_qs, false},
        {"different plain texts", u"The dog"_qs, u"The cat"_qs, false},
        {"a Latin-1 letter and the same decomposed", u"\u00E9t\u00E9"_qs, u"e\u0301te\u0301"_qs, true},
        {"a Cyrillic letter and the same decomposed", u"\u0439"_qs, u"\u0438\u0306"_qs, true},
        {"a Cyrillic letter with another mark", u"\u0438\u0306"_qs, u"\u0438\u0308"_qs, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isCanonicallyEqual(c.a, c.b), c.equal) << c.name;
        // The sides are swapped because one may be composed and the other not, and the answer must
        // not depend on which comes first.
        EXPECT_EQ(isCanonicallyEqual(c.b, c.a), c.equal) << c.name;
        // A part of a longer text compares alike.
        const QString padded = u"  "_qs + c.b + u"\n"_qs;
        EXPECT_EQ(isCanonicallyEqual(c.a, QStringView(padded).trimmed()), c.equal) << c.name;
        // So do long texts that differ in these parts alone, blocks of equal text around them.
        const QString before = u"The same words. "_qs.repeated(300);
        // The blocks hold 4,800 characters before the part (16 × 300) and 5,400 after it (18 ×
        // 300), so the difference lies deep inside both texts.
        const QString after = u" More of the same."_qs.repeated(300);
        const QString longA = before + c.a + after;
        const QString longB = before + c.b + after;
        EXPECT_EQ(isCanonicallyEqual(longA, QStringView(longB)), c.equal) << c.name;
        EXPECT_EQ(isCanonicallyEqual(longB, QStringView(longA)), c.equal) << c.name;
        // So do texts of a script that composes, where no ASCII character stands next to the parts.
        const QString wordsBefore =
            u"\u0422\u0435 \u0436\u0435 \u0441\u043B\u043E\u0432\u0430 "_qs.repeated(300) + u"\u0438"_qs;
        // U+0438 stands right before the part and U+0436 right after it, so a comparison that cuts
        // the text near the difference finds no ASCII neighbour to cut at.
        const QString wordsAfter = u"\u0436 \u0441\u043B\u043E\u0432\u0430"_qs.repeated(300);
        EXPECT_EQ(
            isCanonicallyEqual(wordsBefore + c.a + wordsAfter, QStringView(wordsBefore + c.b + wordsAfter)),
            c.equal)
            << c.name;
        // A mark after the differing part joins in: "e" and "E" before one are "é" and "É".
        EXPECT_EQ(isCanonicallyEqual(before + c.a + u"\u0301"_qs, QStringView(before + c.b + u"\u0301"_qs)),
                  isCanonicallyEqual(c.a + u"\u0301"_qs, c.b + u"\u0301"_qs))
            << c.name;
    }
}

TEST(UnicodeTextTest, AKeyInALongTextDiffers) {
    // 16 characters × 50'000 make 800,000. The cases below put the difference at the start, at the
    // end, or in the length alone.
    const QString text = u"The same words. "_qs.repeated(50'000);
    EXPECT_FALSE(isCanonicallyEqual(text, QStringView(u"T"_qs)));
    EXPECT_FALSE(isCanonicallyEqual(u"x"_qs, QStringView(text)));
    EXPECT_FALSE(isCanonicallyEqual(text, QStringView(text + u"x"_qs)));
    EXPECT_FALSE(isCanonicallyEqual(text + u"x"_qs, QStringView(text)));
    EXPECT_FALSE(isCanonicallyEqual(u"x"_qs + text, QStringView(text)));
    // Chopping the final space and adding "!" keeps the lengths equal, so only the last character
    // tells the texts apart.
    EXPECT_FALSE(isCanonicallyEqual(text, QStringView(text.chopped(1) + u"!"_qs)));
    // The lengths are 800,001 and 800,002 and the texts are still equal: a small difference in
    // length must not decide the answer.
    EXPECT_TRUE(isCanonicallyEqual(text + u"\u00E9"_qs, QStringView(text + u"e\u0301"_qs)));
    const QString cyrillic =
        u"\u0422\u0435 \u0436\u0435 \u0441\u043B\u043E\u0432\u0430. "_qs.repeated(50'000);
    EXPECT_FALSE(isCanonicallyEqual(cyrillic, QStringView(cyrillic + u"\u0436"_qs)));
    EXPECT_FALSE(isCanonicallyEqual(u"\u0436"_qs, QStringView(cyrillic)));
    EXPECT_TRUE(isCanonicallyEqual(cyrillic + u"\u0439"_qs, QStringView(cyrillic + u"\u0438\u0306"_qs)));
}

// Texts far apart in length are told apart by their lengths alone, which holds while no character
// decomposes into more than four.
TEST(UnicodeTextTest, NoCharacterDecomposesIntoMoreThanFour) {
    for (char32_t character = 0; character <= 0x10FFFF; ++character) {
        // A lone surrogate is a code unit and not a character, so it has no decomposition to
        // measure.
        if (QChar::isSurrogate(character)) continue;
        const QString decomposed = QString::fromUcs4(&character, 1).normalized(QString::NormalizationForm_D);
        // Counted in code points, so a character outside the BMP counts once and not as two UTF-16
        // units. U+1F82 reaches the limit exactly: U+03B1, U+0313, U+0300 and U+0345.
        ASSERT_LE(decomposed.toUcs4().size(), 4) << std::hex << static_cast<unsigned>(character);
    }
}

TEST(UnicodeTextTest, BlankTextHoldsOnlyWhiteSpace) {
    EXPECT_TRUE(isBlank(u""_qs));
    // Beyond ASCII this covers the line separator, the next-line control and the no-break space.
    EXPECT_TRUE(isBlank(u" \t\n\u2028\u0085\u00A0"_qs));
    EXPECT_FALSE(isBlank(u"  a  "_qs));
}

} // namespace
} // namespace tolvane
