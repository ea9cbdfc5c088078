/*
 * Tests the function that rewrites commands in curly quotes so that a label's word wrapping does
 * not tear them apart. It does this by swapping blanks and inserting invisible characters. The
 * tests therefore check two things: where real text layouts break the result over many widths, and
 * that undoing the substitutions gives back the original text. Texts without a complete quoted
 * command have to come through unchanged.
 */
#include "window/design/UnbrokenCommands.h"
#include "window/design/TolvaneTextStyle.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include <gtest/gtest.h>

using namespace tolvane;

namespace {

// The curly quotes belong to the command: they are how it is recognised, and the tests below use
// them to find its start and end.
const QString kCommand = QStringLiteral("“tolvane --translate-and-replace-selection”");
const QString kText = QStringLiteral("We suggest Ctrl+Alt+E for ") + kCommand +
                      QStringLiteral(". Set it once in your desktop's settings.");

// `layout` holds `text` wrapped at word boundaries to `width`, as the guides' labels wrap it.
void wrap(QTextLayout& layout, qreal width) {
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    // Each line needs its width before the next one is created, because the width decides how much
    // text the line takes. An invalid line means the text is used up.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
        line.setLineWidth(width);
    layout.endLayout();
}

// Whether the command lies on one line when `text` is wrapped to `width`.
bool commandOnOneLine(const QString& text, qreal width) {
    QTextLayout layout(text, TolvaneTextStyle(3).font());
    wrap(layout, width);
    // The positions are looked up in the text passed in, since the rewritten text has extra
    // characters and its indices differ from the plain one.
    const qsizetype start = text.indexOf(u'“');
    const qsizetype end = text.indexOf(u'”');
    return layout.lineForTextPosition(int(start)).lineNumber() ==
           layout.lineForTextPosition(int(end)).lineNumber();
}

TEST(UnbrokenCommandsTest, AWrappedCommandIsNeverBrokenAtAHyphenOrABlank) {
    const qreal commandWidth = QFontMetricsF(TolvaneTextStyle(3).font()).horizontalAdvance(kCommand);
    const QString painted = withUnbrokenCommands(kText);
    int plainBreaks = 0;
    // Starts just above the command's own width, as a narrower line could not hold it whole. The 3
    // px steps move the break through many positions in the sentence.
    for (qreal width = commandWidth + 1; width < 3 * commandWidth; width += 3) {
        SCOPED_TRACE(width);
        EXPECT_TRUE(commandOnOneLine(painted, width));
        // Counts the widths at which the untouched text does break inside the command. Without at
        // least one, the check above would pass even if the rewriting did nothing.
        if (!commandOnOneLine(kText, width)) ++plainBreaks;
    }
    EXPECT_GT(plainBreaks, 0) << "the widths tried never broke the plain command";
}

// A program given by its full path can be wider than a line: it may wrap after a slash or before
// its options, never at a hyphen or inside a name.
TEST(UnbrokenCommandsTest, AProgramsPathWrapsOnlyAfterASlashOrBeforeItsOptions) {
    // The second path is in straight quotes and has a blank and hyphens in its directory names,
    // none of which may become a place to break.
    for (const QString program : {QStringLiteral("/home/someone/src/tolvane/build/app/tolvane"),
                                  QStringLiteral("\"/home/some one/tolvane-1.2/build/app/tolvane\"")}) {
        SCOPED_TRACE(program.toStdString());
        const QString text = "We suggest Ctrl+Alt+E for “" + program + " --translate-and-replace-selection”.";
        const QString painted = withUnbrokenCommands(text);
        // Removing the word joiners (U+2060) and zero-width spaces (U+200B) and turning no-break
        // spaces (U+00A0) back into blanks must restore the text exactly.
        EXPECT_EQ(QString(painted).remove(QChar(0x2060)).remove(QChar(0x200B)).replace(QChar(0x00A0), u' '),
                  text);
        const qsizetype commandStart = painted.indexOf(u'“');
        const qsizetype commandEnd = painted.indexOf(u'”');
        for (qreal width = 120; width < 400; width += 7) {
            SCOPED_TRACE(width);
            QTextLayout layout(painted, TolvaneTextStyle(3).font());
            wrap(layout, width);
            for (int index = 1; index < layout.lineCount(); ++index) {
                const int start = layout.lineAt(index).textStart();
                // Breaks outside the curly quotes are ordinary wrapping and are not judged.
                if (start <= commandStart || start > commandEnd) continue;
                const QChar before = painted.at(start - 1);
                // Two breaks are allowed: after a zero-width space, which is the break offered
                // inside a path, and at an ordinary blank directly before an option's hyphen.
                EXPECT_TRUE(before == QChar(0x200B) || (before == u' ' && painted.at(start) == u'-'))
                    << "broken before: " << painted.mid(start, 12).toStdString();
            }
        }
    }
}

TEST(UnbrokenCommandsTest, OnlyQuotedCommandsChangeAndTheyStillReadTheSame) {
    const struct {
        QString text;
        int changedCommands;
    } cases[] = {
        {kText, 1},
        {"Bind “tolvane --translate-selection” and “tolvane --translate-and-replace-selection”.", 2},
        {"No command in a well-known text, not even --this.", 0},
        {"An unclosed “tolvane --translate", 0},
    };
    for (const auto& [text, changedCommands] : cases) {
        SCOPED_TRACE(text.toStdString());
        const QString painted = withUnbrokenCommands(text);
        EXPECT_EQ(QString(painted).remove(QChar(0x2060)).replace(QChar(0x00A0), u' '), text);
        // A rewritten command has a no-break space after the program's name and a word joiner
        // after each hyphen, so counting this sequence counts the commands changed.
        EXPECT_EQ(painted.count(QStringLiteral("tolvane\u00A0-\u2060-\u2060")), changedCommands);
        // The hyphen of "well-known" is outside any command and must stay a normal place to break.
        EXPECT_FALSE(painted.contains(QStringLiteral("well-\u2060known")));
    }
}

} // namespace
