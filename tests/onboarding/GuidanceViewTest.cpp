/*
 * Tests the guide's view inside its real window, with the settings, shortcuts and announcements
 * replaced by fakes. Showing a page through the guidance object makes the presenter call the
 * factory, which builds a view and leaves a pointer to it for the test. The tests then act on that
 * view and check the stored defaults, the window and what was announced. A page has to be shown
 * before the view is used, since the pointer starts as null. The last test walks the Tab order of
 * three pages and reads the focus as a screen reader would.
 */
#include "onboarding/GuidanceView.h"

#include "onboarding/GuidanceWindow.h"
#include "onboarding/welcome/WelcomeView.h"
#include "settings/AppSettings.h"
#include "settings/SettingsViewFixture.h"
#include "support/TestSupport.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using namespace tolvane;

namespace {

// The guidance window over the settings' own fakes: a temporary defaults file, a fake desktop grab
// and a selection fallback whose permission the test decides.
class GuidanceViewTest : public ::testing::Test {
protected:
    GuidanceViewTest() {
        // The factory overwrites view each time it runs, so a test must read view again after
        // showing another page and not keep the old pointer.
        presenter.makeContent = [this](GuidancePage page) -> QWidget* {
            view = new GuidanceView(page, presenter, guidance, false, services());
            return view;
        };
        presenter.install();
    }
    // The body of the destructor runs before the members go, so the window and its view are
    // deleted while the settings, guidance and presenter they refer to still exist. When no window
    // was made, deleting null does nothing.
    ~GuidanceViewTest() override { delete presenter.window(); }

    // The services point into the settings fixture and capture this, so a view built with them
    // must not outlive the fixture.
    GuidanceView::Services services() {
        GuidanceView::Services services;
        services.login = &settings.login;
        services.shortcuts = &settings.shortcuts;
        services.shortcutName = test::showTranslator;
        services.fallback = &settings.fallback;
        services.layoutCharacter = &test::SettingsViewFixture::usLayout;
        services.announcer = settings.announcements.announcer();
        services.isPointerEvent = [] { return false; };
        services.openLanguageSettings = [this] { calls << "openLanguageSettings"; };
        services.showShortcutGuide = [this](QWidget* reference) {
            calls << (reference == presenter.window() ? "shortcut guide beside the guide" : "shortcut guide");
        };
        services.clock = &settings.clock;
        return services;
    }

    // The order of these members matters: guidance is built from settings.defaults and presenter
    // from guidance, and they are destroyed in reverse.
    test::SettingsViewFixture settings;
    BetaGuidance guidance{settings.defaults};
    GuidanceWindowPresenter presenter{guidance};
    GuidanceView* view = nullptr;
    QStringList calls;
};

TEST_F(GuidanceViewTest, ValuesComeFromTheSettingsModelAndTheFallback) {
    // Storing nullopt clears the shortcut before the page is built, so the first reading shows the
    // state without one.
    ASSERT_TRUE(settings.shortcuts.storeShortcut(test::showTranslator, std::nullopt));
    guidance.show(GuidancePage::getStarted);
    EXPECT_EQ(view->values().shortcutDescription, std::nullopt);

    ASSERT_TRUE(settings.shortcuts.storeShortcut(test::showTranslator, test::ctrlAltC));
    // The shortcut was stored behind the view's back, so the view is told to refresh before its
    // values are read.
    view->refreshModel();
    EXPECT_EQ(view->values().shortcutDescription, test::ctrlAltC.displayText());

    settings.fallback.setEnabled(true);
    // Unlike the shortcut above, the fallback is read without a call to refreshModel().
    EXPECT_TRUE(view->values().selectionFallbackOn);
    settings.hasAccess = false; // waiting for the permission is not on
    settings.fallback.refreshAccess();
    EXPECT_FALSE(view->values().selectionFallbackOn);
}

TEST_F(GuidanceViewTest, ARefusedShortcutIsRestoredAndSpoken) {
    guidance.show(GuidancePage::getStarted);
    const KeyCombination taken{28 + 8, KeyCombination::control | KeyCombination::option};
    // The fake grabber refuses by key code, so the combination recorded next cannot be taken.
    settings.grabber.refused.insert(taken.keyCode);
    emit view->recorder()->recorded(taken);
    // The refusal may arrive after the signal returns, so the test waits for the failure count
    // instead of reading it at once.
    ASSERT_TRUE(test::waitUntil([&] { return view->values().shortcutFailures == 1; }));
    // This test stores no shortcut itself: Ctrl+Alt+C is what the fixture starts with, and both
    // the values and the recorder must return to it.
    EXPECT_EQ(view->values().shortcutDescription, test::ctrlAltC.displayText());
    EXPECT_EQ(view->recorder()->combination(), test::ctrlAltC);
    // An ASSERT, because the error is dereferenced for the comparison with the last announcement.
    ASSERT_TRUE(view->values().shortcutError);
    ASSERT_FALSE(settings.announcements.announcements.isEmpty());
    EXPECT_EQ(settings.announcements.announcements.last(),
              (Announcement{*view->values().shortcutError, GuidanceView::announcementPriority}));
}

TEST_F(GuidanceViewTest, FinishingBeforeTheMainWindowAppearedOnlyClosesTheGuide) {
    guidance.show(GuidancePage::getStarted);
    // openMainWindow has not been assigned yet, so finishing can do no more than hide the guide.
    view->welcomeView()->runPrimaryAction(); // "Start Translating"
    EXPECT_FALSE(presenter.window()->isVisible());

    int opened = 0;
    // The comma expression counts the call and then reports success with true.
    guidance.openMainWindow = [&] { return ++opened, true; };
    guidance.show(GuidancePage::whatsNew);
    view->welcomeView()->runPrimaryAction(); // "Done" never opens the main window
    EXPECT_EQ(opened, 0);
    guidance.show(GuidancePage::getStarted);
    view->welcomeView()->runPrimaryAction();
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(presenter.window()->isVisible());
}

TEST_F(GuidanceViewTest, LeavingTheLanguageHelpRecordsTheGuideAsSeen) {
    guidance.show(GuidancePage::languages);
    EXPECT_FALSE(settings.defaults.contains(BetaGuidance::seenRevisionKey));
    view->welcomeView()->runLeadingAction(); // "How to Use Tolvane"
    // The leading action moves on to the guide in the same window, and it is this step that writes
    // the revision, not the showing of the language page.
    EXPECT_EQ(settings.defaults.value<qint64>(BetaGuidance::seenRevisionKey), BetaGuidance::currentRevision);
    EXPECT_EQ(presenter.window()->windowTitle(), "Get started with Tolvane");
}

// Every page opens on its headline, and at every stop of Tab only the control Tab reached says it
// is focused: a screen reader reads that control, never the window or a pane around it.
TEST_F(GuidanceViewTest, EveryStopIsTheOneControlThatSaysItIsFocused) {
    // Reads the state that assistive technology receives, which can differ from what
    // QWidget::hasFocus() says.
    const auto saysFocused = [](QWidget* widget) {
        return QAccessible::queryAccessibleInterface(widget)->state().focused;
    };
    for (const GuidancePage page : {GuidancePage::getStarted, GuidancePage::languages, GuidancePage::whatsNew}) {
        SCOPED_TRACE(GuidanceWindow::title(page).toStdString());
        guidance.show(page);
        GuidanceWindow* window = presenter.window();
        // Qt gives a widget the keyboard focus only in an active window, so the wait for the
        // headline below would fail without this.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QWidget* headline = view->welcomeView()->currentPage()->headline();
        ASSERT_TRUE(test::waitUntil([&] { return QApplication::focusWidget() == headline; }));
        QWidget* stop = headline;
        // Thirty steps bound the walk: if Tab never comes back to the headline, the loop ends and
        // the check after it fails instead of the test hanging.
        for (int step = 0; step < 30; ++step) {
            SCOPED_TRACE(QAccessible::queryAccessibleInterface(stop)->text(QAccessible::Name).toStdString());
            EXPECT_TRUE(saysFocused(stop));
            for (QWidget* around = stop->parentWidget(); around; around = around->parentWidget())
                EXPECT_FALSE(saysFocused(around)) << around->metaObject()->className();
            QTest::keyClick(stop, Qt::Key_Tab);
            stop = QApplication::focusWidget();
            // The next round reads the accessible interface of this widget, so a lost focus must
            // end the test here.
            ASSERT_NE(stop, nullptr);
            if (stop == headline) break;
        }
        EXPECT_EQ(stop, headline) << "Tab comes round to the headline";
    }
}

} // namespace
