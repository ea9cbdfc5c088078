/*
 * Checks the view model's answers to the parts of the window around the text: the favorite button,
 * library messages, the window's appearance and the sidebar. Most of these actions depend on state
 * held elsewhere, in the library, the router or the guidance, so the tests prepare that state
 * first, act on the view and read back its status, text or phase.
 */
#include "TranslationViewFixture.h"

namespace tolvane::test {
namespace {

class TranslationViewActionsTest : public TranslationViewFixture {};

// The first toggle shows that storing works. The stored list is then made unreadable and loaded
// again, and the next toggle must give the library's load message as its reason.
TEST_F(TranslationViewActionsTest, AFavoriteThatCannotBeStoredSaysWhy) {
    TranslationViewModel& view = makeView();
    EXPECT_FALSE(view.isFavorite());
    view.toggleFavorite();
    drainEvents();
    EXPECT_TRUE(view.isFavorite());
    EXPECT_EQ(view.status(), "");

    defaults.set(QStringLiteral("tolvane.favoritePairs"), QStringList{QStringLiteral("not a pair")});
    library.load();
    view.toggleFavorite();
    drainEvents();
    EXPECT_EQ(view.status(), TranslationLibrary::favoritesLoadMessage);
}

// A library message goes straight to the status line. When it ends, the line says so only if it
// still shows that message; if something newer stands there, such as Already saved, it is left
// alone.
TEST_F(TranslationViewActionsTest, LibraryMessagesReachTheStatusAndTheirEndIsTold) {
    struct MessageCase {
        const char* name;
        QString statusBefore;
        std::optional<QString> old;
        std::optional<QString> now;
        QString expected;
    };
    const QString failed = TranslationLibrary::savedWriteMessage;
    const std::vector<MessageCase> cases{
        {"a new message", "Removed from saved", std::nullopt, failed, failed},
        {"a message that clears while shown", failed, failed, std::nullopt, "Library reloaded"},
        {"a message that clears after the status moved on", "Already saved", failed, std::nullopt,
         "Already saved"},
        {"a message replaced by another", failed, failed, TranslationLibrary::favoritesLoadMessage,
         TranslationLibrary::favoritesLoadMessage},
    };
    TranslationViewModel& view = makeView();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one view, so this call first sets the status from which the case starts,
        // by passing it off as a new message.
        view.libraryMessageChanged(std::nullopt, c.statusBefore);
        view.libraryMessageChanged(c.old, c.now);
        EXPECT_EQ(view.status(), c.expected);
    }
}

TEST_F(TranslationViewActionsTest, TheMainWindowsAppearanceInstallsItsOpenerAndOffersTheGuideOnce) {
    std::vector<GuidancePage> shown;
    guidance.presentPage = [&](GuidancePage page) { shown.push_back(page); };
    int opened = 0;
    TranslationViewModel& view = makeView();
    // Put in place before the window appears, since appearing is what picks up a waiting hand-off.
    router.pending = TranslationHandoff{QStringLiteral("Hello"), TranslationDirection::englishToJapanese(),
                                        TranslationPhase::idle(), std::nullopt};

    // The opener is installed in both the router and the guidance, so calling each once brings the
    // count to 2.
    view.appear([&] {
        ++opened;
        return true;
    });
    drainEvents();
    EXPECT_EQ(view.sourceText(), "Hello") << "the pending hand-off is taken";
    EXPECT_EQ(shown, std::vector<GuidancePage>{GuidancePage::getStarted});
    router.openMainWindow();
    guidance.openMainWindow();
    EXPECT_EQ(opened, 2);

    // A window can appear again during the same run; the guide must not come back with it.
    view.appear([&] {
        ++opened;
        return true;
    });
    drainEvents();
    EXPECT_EQ(shown.size(), 1u) << "once per launch";
}

TEST_F(TranslationViewActionsTest, SidebarChoicesLoadAPairOrASavedTranslation) {
    TranslationViewModel& view = makeView();
    paste(QStringLiteral("Hello"));
    drainEvents();
    ASSERT_TRUE(view.isBusy());
    view.selectDirection(TranslationDirection::japaneseToEnglish());
    // The view started with the built-in pair, so finding it here means that the choice changed
    // nothing.
    EXPECT_EQ(view.direction(), TranslationPairMemory::builtInPair()) << "ignored while translating";
    advance(300ms);

    // The same choice is made once the translation has ended. It now loads the pair, empties the
    // source and moves the focus there for new text.
    view.selectDirection(TranslationDirection::japaneseToEnglish());
    EXPECT_EQ(view.direction(), TranslationDirection::japaneseToEnglish());
    EXPECT_EQ(view.sourceText(), "");
    EXPECT_TRUE(view.sourceFocused());

    const auto saved = SavedTranslation::make(TranslationDirection::englishToJapanese(),
                                              QStringLiteral("Thanks"), QStringLiteral("ありがとう"));
    view.selectSavedTranslation(saved);
    // Long enough for an automatic translation of the new text to have started. The single
    // availability check counted below belongs to the paste at the beginning.
    advance(1s);
    EXPECT_EQ(view.phase(), TranslationPhase::success(saved));
    EXPECT_EQ(view.currentResult(), saved);
    EXPECT_EQ(view.status(), "Saved translation");
    EXPECT_EQ(engine.availabilityChecks, 1) << "no request starts for a saved translation";
}

} // namespace
} // namespace tolvane::test
