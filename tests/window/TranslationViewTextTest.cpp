/*
 * These tests pin the wording and the line breaking of the translation view's short texts. The
 * functions under test take everything as arguments, so no window is built: hints and labels are
 * compared with exact strings, while wrapped status lines are judged by their measured width. Font
 * metrics differ between machines, so the wrapping tests check properties such as fit, order and
 * what survives, and compare exact lines only where the whole text should fit on one.
 */
#include "window/TranslationViewText.h"

#include <QDir>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using TranslationViewText::HintInputs;

// One row of the hint table. The name goes only into the failure trace, and the fields are filled
// by position.
struct HintCase {
    const char* name;
    HintInputs inputs;
    QString expected;
};

// The rows pin precedence, so several fill more inputs than the winning rule needs. "Already
// saved" gives way to the selection hint, yet "Selection copied" beats it although a selection is
// still there. A preparing phase blanks both, and only an installation's progress shows through a
// checking phase.
TEST(TranslationViewTextTest, HintTextTakesTheFirstRuleThatApplies) {
    // Fills the main window's inputs; the fifth field, false here, is the one that marks the Quick
    // Panel.
    const auto main = [](TranslationPhase phase, QString status, bool selection, bool result) {
        return HintInputs{std::move(phase), std::move(status), selection, result, false, std::nullopt, {},
                          std::nullopt};
    };
    // The Quick Panel's inputs, with the phase fixed at idle. A replaceStatus of nullopt means no
    // replacement is offered, which is how the idle row reaches the "Ctrl+Return" hint.
    const auto quick = [](QString status, bool selection, bool result, std::optional<QString> replaceStatus) {
        return HintInputs{TranslationPhase::idle(),
                          std::move(status),
                          selection,
                          result,
                          true,
                          std::move(replaceStatus),
                          {},
                          std::nullopt};
    };
    const std::vector<HintCase> cases{
        {"preparing hides every status",
         main(TranslationPhase::needsPreparation(), "Saved translation", true, false), ""},
        {"checking hides the selection hint", main(TranslationPhase::checkingPreparation(), "", true, false),
         ""},
        {"an installation shows its progress",
         HintInputs{TranslationPhase::checkingPreparation(), "Saved translation", true, false, false,
                    std::nullopt, "Installing apertium-eng-cat… 40%", std::nullopt},
         "Installing apertium-eng-cat… 40%"},
        {"a selection-copy message outlasts the selection",
         main(TranslationPhase::idle(), "Selection copied", true, true), "Selection copied"},
        {"a failed selection copy likewise",
         main(TranslationPhase::idle(), "Could not copy selection", true, false), "Could not copy selection"},
        {"a selection without a translation", main(TranslationPhase::idle(), "Already saved", true, false),
         "Ctrl+C copies selection"},
        {"a selection with a translation", main(TranslationPhase::idle(), "", true, true),
         "Ctrl+C copies selection · Ctrl+Shift+C copies all"},
        {"the main window's status", main(TranslationPhase::idle(), "Removed from saved", false, true),
         "Removed from saved"},
        {"the main window's empty status", main(TranslationPhase::idle(), "", false, false), ""},
        {"the Quick Panel's status", quick("Library reloaded", false, false, std::nullopt),
         "Library reloaded"},
        {"the idle Quick Panel", quick("", false, false, std::nullopt), "Ctrl+Return opens Tolvane"},
        {"the Quick Panel offering a replacement", quick("", false, true, QString("Esc keeps the original")),
         "Esc keeps the original"},
    };
    for (const auto& c : cases) {
        // Without the trace, a failure inside the loop would not say which row it came from.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TranslationViewText::hintText(c.inputs), c.expected);
    }
}

// The flag tells whether the pair is already a favorite, and the label names what a click would
// do: false gives "Favorite", true gives "Unfavorite".
TEST(TranslationViewTextTest, FavoriteLabelNamesTheActionAndThePair) {
    const TranslationDirection pair = TranslationDirection::englishToJapanese();
    EXPECT_EQ(TranslationViewText::favoriteLabel(false, pair), "Favorite English → Japanese");
    EXPECT_EQ(TranslationViewText::favoriteLabel(true, pair), "Unfavorite English → Japanese");
}

TEST(TranslationViewTextTest, EmptyClipboardMessageNamesTheShortcutWhenThereIsOne) {
    // The first argument says whether the clipboard is empty. With false there is no message at
    // all, even though a shortcut is set.
    EXPECT_EQ(TranslationViewText::emptyClipboardMessage(false, QString("Ctrl+Alt+C")), std::nullopt);
    EXPECT_EQ(TranslationViewText::emptyClipboardMessage(true, QString("Ctrl+Alt+C")),
              "Copy some text first, then press Ctrl+Alt+C again.");
    EXPECT_EQ(TranslationViewText::emptyClipboardMessage(true, std::nullopt),
              "Copy some text first. Set a shortcut in Settings to open Quick Panel.");
}

// A damaged settings file: what is wrong stays whole on as many lines as it takes; the path to the
// file gives way, with the home folder as "~" and then cut in its middle.
TEST(TranslationViewTextTest, TheStatusLineKeepsTheWholeReasonAndShortensThePath) {
    const QFontMetrics metrics{QFont()};
    const QString reason = "Saved translations could not be loaded. Original data is preserved. The settings "
                           "file is damaged at line 3: Missing a name for object member.";
    // The path is built from the real home folder, so the "~" replacement is tested whatever
    // account runs the tests.
    const QString home = QDir::homePath();
    const QString path = home + "/.config/tolvane/defaults.json";
    const QString status = reason + " File: " + path;
    struct Case {
        int width;
        int maxLines;
    };
    // The third width is measured from the status's own first words, so about four words fit on a
    // line whatever the font; it gets eight lines instead of four.
    for (const Case c :
         {Case{300, 4}, Case{380, 4}, Case{metrics.horizontalAdvance("Saved translations could not"), 8},
          Case{10000, 4}}) {
        const QStringList lines = TranslationViewText::statusLines(status, metrics, c.width, c.maxLines);
        // Fatal, because the checks below would mean nothing on an empty list.
        ASSERT_FALSE(lines.isEmpty()) << c.width;
        for (const QString& line : lines)
            EXPECT_LE(metrics.horizontalAdvance(line), c.width) << line.toStdString();
        // Lines break at spaces, so joining them with one space gives the reason back word for
        // word. A word split or dropped would fail the prefix check below.
        const QString shown = lines.join(' ');
        EXPECT_TRUE(shown.startsWith(reason + " File: ")) << c.width << ": " << shown.toStdString();
        EXPECT_TRUE(shown.endsWith(".json")) << c.width << ": " << shown.toStdString();
        EXPECT_LE(lines.size(), c.maxLines);
    }
    // At 10000 pixels nothing has to wrap, so the only change left is the home folder becoming
    // "~".
    EXPECT_EQ(TranslationViewText::statusLines(status, metrics, 10000, 4),
              QStringList{reason + " File: ~/.config/tolvane/defaults.json"});
    // A path too long for any line: its folders are cut in the middle, its file's name stays.
    const QString deep =
        "/var/lib/somewhere/" + QString("very-long-folder-name/").repeated(8) + "defaults.json";
    // The path is 208 characters long (19 + 8 × 22 + 13), far more than 300 pixels hold. It must
    // end up on a single last line with its start, an ellipsis (U+2026) and the file's name, while
    // the reason fills the lines before it.
    const QStringList narrow = TranslationViewText::statusLines(reason + " File: " + deep, metrics, 300, 8);
    EXPECT_TRUE(narrow.last().contains("File: /var/")) << narrow.last().toStdString();
    EXPECT_TRUE(narrow.last().endsWith("/defaults.json")) << narrow.last().toStdString();
    EXPECT_TRUE(narrow.last().contains(QChar(0x2026)));
    EXPECT_TRUE(narrow.join(' ').startsWith(reason));
    for (const QString& line : narrow)
        EXPECT_LE(metrics.horizontalAdvance(line), 300) << line.toStdString();
}

// Any status says all it has; a short one stays one line, and only a text longer than the lines
// allowed loses its end, marked, to the tooltip.
TEST(TranslationViewTextTest, AStatusWrapsRatherThanBeingCut) {
    const QFontMetrics metrics{QFont()};
    EXPECT_EQ(TranslationViewText::statusLines("Ctrl+C copies selection", metrics, 300, 4),
              QStringList{"Ctrl+C copies selection"});
    // No status gives no lines, not one empty line.
    EXPECT_TRUE(TranslationViewText::statusLines(QString(), metrics, 300, 4).isEmpty());
    const QString progress =
        "PackageKit isn't available. Install apertium-eng-cat with your package manager.";
    // Two thirds of the text's width: the text needs one and a half lines, so it takes exactly
    // two, with room on the second for a word carried over. Multiplying before dividing keeps the
    // integer rounding small.
    const int width = metrics.horizontalAdvance(progress) * 2 / 3;
    const QStringList twoLines = TranslationViewText::statusLines(progress, metrics, width, 4);
    EXPECT_EQ(twoLines.size(), 2);
    // Equality after joining proves that wrapping alone neither loses nor marks anything.
    EXPECT_EQ(twoLines.join(' '), progress);
    // Six copies at one and a half lines each need about nine lines, so a limit of three forces
    // the cut. The ellipsis has to fit within the width too.
    const QStringList cut = TranslationViewText::statusLines(progress.repeated(6), metrics, width, 3);
    ASSERT_EQ(cut.size(), 3);
    EXPECT_TRUE(cut.last().endsWith(QChar(0x2026))) << cut.last().toStdString();
    EXPECT_LE(metrics.horizontalAdvance(cut.last()), width);
}

} // namespace
} // namespace tolvane
