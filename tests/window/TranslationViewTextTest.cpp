#include "window/TranslationViewText.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using TranslationViewText::HintInputs;

struct HintCase {
    const char* name;
    HintInputs inputs;
    QString expected;
};

TEST(TranslationViewTextTest, HintTextTakesTheFirstRuleThatApplies) {
    const auto main = [](TranslationPhase phase, QString status, bool selection, bool result) {
        return HintInputs{std::move(phase), std::move(status), selection, result, false, std::nullopt, {},
                          std::nullopt};
    };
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
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TranslationViewText::hintText(c.inputs), c.expected);
    }
}

TEST(TranslationViewTextTest, FavoriteLabelNamesTheActionAndThePair) {
    const TranslationDirection pair = TranslationDirection::englishToJapanese();
    EXPECT_EQ(TranslationViewText::favoriteLabel(false, pair), "Favorite English → Japanese");
    EXPECT_EQ(TranslationViewText::favoriteLabel(true, pair), "Unfavorite English → Japanese");
}

TEST(TranslationViewTextTest, EmptyClipboardMessageNamesTheShortcutWhenThereIsOne) {
    EXPECT_EQ(TranslationViewText::emptyClipboardMessage(false, QString("Ctrl+Alt+C")), std::nullopt);
    EXPECT_EQ(TranslationViewText::emptyClipboardMessage(true, QString("Ctrl+Alt+C")),
              "Copy some text first, then press Ctrl+Alt+C again.");
    EXPECT_EQ(TranslationViewText::emptyClipboardMessage(true, std::nullopt),
              "Copy some text first. Set a shortcut in Settings to open Quick Panel.");
}

// A failure that sends the user to a file keeps the whole path on a line too narrow for all of it.
TEST(TranslationViewTextTest, TheStatusLineGivesWayBeforeTheFilesPath) {
    const QFontMetrics metrics{QFont()};
    const QString message = "Saved translations could not be loaded. Original data is preserved.";
    const QString place = " File: /home/someone/.config/tolvane/defaults.json";
    const int width = metrics.horizontalAdvance(place) + metrics.horizontalAdvance("Saved trans…");

    const QString fitted = TranslationViewText::fittedStatus(message + place, metrics, width);
    EXPECT_TRUE(fitted.endsWith(place)) << fitted.toStdString();
    EXPECT_LE(metrics.horizontalAdvance(fitted), width);
    EXPECT_EQ(TranslationViewText::fittedStatus(message + place, metrics, 10000), message + place);
    EXPECT_LE(metrics.horizontalAdvance(TranslationViewText::fittedStatus(message, metrics, width)), width);
}

} // namespace
} // namespace tolvane
