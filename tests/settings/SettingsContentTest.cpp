/*
 * Checks the settings content as one unit, from the values that go in to the commands that come
 * out. A test builds the content from a set of values, changes its own copy and hands that to
 * update, then reads the widgets. Clicks and keys end up in a command log that changes no values,
 * so a test has to play the owner and send the new state itself. Tests of visibility, layout or
 * focus show the content first, and those that read the application's focus also wait until the
 * window is active.
 */
#include "settings/blocks/SettingsKeyRow.h"
#include "settings/blocks/SettingsSegmentedPicker.h"
#include "settings/blocks/ShortcutRecorder.h"
#include "settings/blocks/SettingsSwitch.h"
#include "settings/frame/SettingsContent.h"
#include "settings/frame/SettingsSidebar.h"
#include "settings/panes/SettingsAboutPane.h"
#include "settings/panes/SettingsGeneralPane.h"
#include "settings/panes/SettingsKeyReference.h"
#include "settings/panes/SettingsLanguagesPane.h"
#include "settings/panes/SettingsSelectedTextPane.h"
#include "settings/panes/SettingsShortcutsPane.h"

#include "SettingsFixture.h"
#include "settings/blocks/SettingsLinkButton.h"
#include "support/AccessibleReading.h"
#include "support/FocusRingContrast.h"
#include "support/TestSupport.h"
#include "platform/gui/Appearance.h"
#include "settings/frame/SettingsSection.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace tolvane;

namespace {

// Holds the log and builds content wired to it. The commands point into the log, so content must
// not outlive the fixture; the tests keep it in a local variable, which goes first.
class SettingsContentTest : public ::testing::Test {
protected:
    // `updateSite` empty: a build without update checks.
    std::unique_ptr<SettingsContent> make(const SettingsValues& values,
                                          const QString& updateSite = QStringLiteral("tolvane.org")) {
        // A plain label takes the place of the shortcut recorder, which is enough where no test
        // types into it. It takes no Tab focus, so the Tab order test builds its own content with
        // a real recorder.
        return std::make_unique<SettingsContent>(
            SettingsContent::Parts{log.commands(), new QLabel(QStringLiteral("Ctrl+Alt+C")),
                                   [] { return false; }, updateSite, QStringLiteral("support@tolvane.org")},
            values);
    }

    test::CommandLog log;
};

} // namespace

TEST_F(SettingsContentTest, SpeaksANewLoginErrorAndEveryRefusedShortcut) {
    SettingsValues values = test::typicalValues();
    // Present from construction on, so it counts as already known and stays silent.
    values.loginError = QStringLiteral("already there");
    auto content = make(values);
    EXPECT_TRUE(log.announced.isEmpty()) << "what was there before the window opened is not news";

    values.loginError = QStringLiteral("Couldn’t change launch at login. Disk full.");
    content->update(values);
    const QString refused = QStringLiteral("Couldn’t use that shortcut. Choose another combination.");
    values.shortcutError = refused;
    // The text alone can't show that a second attempt failed in the same way. The count can: going
    // from 1 to 2 has the unchanged text spoken again.
    values.shortcutFailures = 1;
    // The login error is still in these values but hasn't changed, so only the shortcut error is
    // added to the log.
    content->update(values);
    values.shortcutFailures = 2; // the same text again: still spoken
    content->update(values);
    // An error that goes away is not announced, so the list stays at three entries.
    values.loginError.reset();
    content->update(values);
    EXPECT_EQ(log.announced,
              (QStringList{QStringLiteral("Couldn’t change launch at login. Disk full."), refused, refused}));
}

// The explainer follows showsFallbackExplainer alone. Its keys only send commands, and it stays up
// until new values take it down.
TEST_F(SettingsContentTest, ShowsTheExplainerExactlyWhileTheValuesAskForIt) {
    SettingsValues values = test::typicalValues();
    auto content = make(values);
    content->show();
    EXPECT_FALSE(content->explainer());

    values.showsFallbackExplainer = true;
    content->update(values);
    ASSERT_TRUE(content->explainer());
    EXPECT_FALSE(content->sidebar()->isEnabled()) << "the content behind a sheet takes no input";

    // Escape dismisses and Return opens the privacy settings. The second key still finds the
    // explainer, because the first one only asked for it to be closed.
    QTest::keyClick(content->explainer(), Qt::Key_Escape);
    QTest::keyClick(content->explainer(), Qt::Key_Return);
    EXPECT_EQ(log.calls, (QStringList{"dismissFallbackExplainer", "openPrivacySettings"}));

    values.showsFallbackExplainer = false;
    content->update(values);
    // Lets work queued by the closing finish before the explainer is looked for again.
    test::drainEvents();
    EXPECT_FALSE(content->explainer());
    EXPECT_TRUE(content->sidebar()->isEnabled());
}

TEST_F(SettingsContentTest, TheSidebarChoosesTheHeaderAndThePane) {
    auto content = make(test::typicalValues());
    // Needed for the checks below, since isVisible is false for every child of a window that isn't
    // shown.
    content->show();
    EXPECT_EQ(content->header()->text(), QStringLiteral("General"));
    // The pointers are taken once, before any switch, so the panes have to remain the same objects
    // while sections change.
    const std::pair<SettingsSection, QWidget*> panes[] = {
        {SettingsSection::general, content->generalPane()},
        {SettingsSection::shortcuts, content->shortcutsPane()},
        {SettingsSection::selectedText, content->selectedTextPane()},
        {SettingsSection::languages, content->languagesPane()},
        {SettingsSection::about, content->aboutPane()},
    };
    for (const auto& [section, pane] : panes) {
        content->setSection(section);
        EXPECT_EQ(content->header()->text(), settingsSectionTitle(section));
        // Looks at all five panes after each switch, so a pane left visible beside the chosen one
        // fails as well. The round ends on About, which is therefore on display when its width is
        // read below.
        for (const auto& [other, otherPane] : panes)
            EXPECT_EQ(otherPane->isVisible(), other == section);
    }
    // The About pane is never wider than its limit, however wide the window.
    EXPECT_LE(content->aboutPane()->width(), SettingsAboutPane::maximumWidth);
}

// A scroll bar maximum of 0 means that the pane fits; anything above it is the distance that can
// be scrolled.
TEST_F(SettingsContentTest, ATallPaneScrollsAndAShortOneDoesNot) {
    SettingsValues values = test::typicalValues();
    // The approval note and the error together make General, the section shown first, taller than
    // the area.
    values.requiresApproval = true;
    values.loginError = QStringLiteral("Couldn’t change launch at login. Disk full.");
    auto content = make(values);
    content->show();
    // The scroll range is worked out during layout, so it is read only after the events have run.
    test::drainEvents();
    EXPECT_GT(content->scrollArea()->verticalScrollBar()->maximum(), 0);
    content->setSection(SettingsSection::languages);
    test::drainEvents();
    EXPECT_EQ(content->scrollArea()->verticalScrollBar()->maximum(), 0);
    // About holds still, its footnote at the bottom of the area, with a build part in its version.
    values.version = QStringLiteral("Version 0.1.0 (v0.1.0-12-g1a2b3c4-dirty)");
    // A longer version text could wrap and add height, so About has to fit with this one too.
    content->update(values);
    content->setSection(SettingsSection::about);
    test::drainEvents();
    EXPECT_EQ(content->scrollArea()->verticalScrollBar()->maximum(), 0);
}

TEST_F(SettingsContentTest, GeneralShowsItsNotesInOrderAndLocksOnlyTheLaunchSwitchWhileItChanges) {
    SettingsValues values = test::typicalValues();
    // Holds back only the launch switch. The two others belong to settings that aren't changing
    // and stay usable.
    values.isChangingLogin = true;
    values.requiresApproval = true;
    values.loginError = QStringLiteral("Couldn’t change launch at login. Disk full.");
    auto content = make(values);
    content->show();
    test::drainEvents();
    SettingsGeneralPane* general = content->generalPane();
    EXPECT_FALSE(general->launchSwitch()->isEnabled());
    EXPECT_TRUE(general->taskbarSwitch()->isEnabled());
    EXPECT_TRUE(general->updatesSwitch()->isEnabled());
    // Gives a widget's top edge in the pane's own coordinates, so widgets with different parents
    // can be compared. y grows downwards, so a smaller value is higher up.
    const auto top = [general](QWidget* widget) { return widget->mapTo(general, QPoint()).y(); };
    // Stops if a note is hidden, because the position of a hidden widget says nothing about the
    // order.
    ASSERT_TRUE(general->approvalNote()->isVisible());
    ASSERT_TRUE(general->loginErrorNote()->isVisible());
    EXPECT_LT(top(general->approvalNote()), top(general->loginErrorNote()));
    EXPECT_LT(top(general->loginErrorNote()), top(general->taskbarSwitch()));

    values.requiresApproval = false;
    values.loginError.reset();
    values.isChangingLogin = false;
    // One update has to take both notes away and unlock the switch, without the pane being
    // rebuilt.
    content->update(values);
    EXPECT_FALSE(general->approvalNote()->isVisible());
    EXPECT_FALSE(general->loginErrorNote()->isVisible());
    EXPECT_TRUE(general->launchSwitch()->isEnabled());

    // The log tells which way each switch moved. typicalValues shows the app in the taskbar, so
    // that switch goes off, while the two others start off and go on.
    general->launchSwitch()->click();
    general->taskbarSwitch()->click();
    general->updatesSwitch()->click();
    EXPECT_EQ(log.calls, (QStringList{"setLaunchAtLogin on", "setShowsInDock off", "setAutomaticallyChecksForUpdates on"}));
}

// A switch that ignores every press would look like an ordinary "off": it is shown unavailable,
// and the line under its title, which a screen reader hears as its description, says why.
TEST_F(SettingsContentTest, WithoutUpdateChecksTheirSwitchIsUnavailableAndSaysWhy) {
    SettingsValues values = test::typicalValues();
    values.automaticallyChecksForUpdates = false;
    // The empty site is what makes this a build without update checks; no field of the values says
    // so.
    auto content = make(values, QString());
    content->show();
    test::drainEvents();
    SettingsSwitch* updates = content->generalPane()->updatesSwitch();
    EXPECT_FALSE(updates->isEnabled());
    EXPECT_FALSE(updates->isChecked());
    const QString reason = QStringLiteral("This build of Tolvane doesn't check for updates.");
    EXPECT_EQ(updates->accessibleDescription(), reason);
    QStringList shown;
    // The description reaches only a screen reader, so the visible labels are searched for the
    // same sentence.
    for (const QLabel* label : content->generalPane()->findChildren<QLabel*>())
        if (label->isVisible()) shown.append(label->text());
    EXPECT_TRUE(shown.contains(reason)) << shown.join(" | ").toStdString();
    // A click on a disabled button does nothing in Qt, so no command may arrive.
    updates->click();
    EXPECT_TRUE(log.calls.isEmpty());
}

TEST_F(SettingsContentTest, TheKeyReferenceIsThereAlsoWithoutAShortcut) {
    SettingsValues values = test::typicalValues();
    // Without a shortcut the closing row names Escape alone, and the number of rows stays at
    // seven.
    values.shortcutDescription.reset();
    auto content = make(values);
    ASSERT_EQ(content->shortcutsPane()->keyRows().size(), 7);
    EXPECT_EQ(content->shortcutsPane()->keyRows()[6]->accessibleName(), QStringLiteral("Close Quick Panel, Escape"));
}

TEST_F(SettingsContentTest, TheKeyReferenceNamesTheShortcutAndSpeaksEveryRow) {
    // A row holds a title, its keys and, where needed, a separate spoken text. Escape reads well
    // as it is, so there the last part is empty.
    EXPECT_EQ(SettingsKeyReference::closeRow(std::nullopt),
              (SettingsKeyReference::Row{"Close Quick Panel", "Escape", std::nullopt}));
    // The shortcut is shown as Ctrl+Alt+C but spoken as Control Alt C, so this row carries its own
    // spoken text.
    EXPECT_EQ(SettingsKeyReference::closeRow(QStringLiteral("Ctrl+Alt+C")),
              (SettingsKeyReference::Row{"Close Quick Panel", "Escape or Ctrl+Alt+C",
                                         QStringLiteral("Close Quick Panel, Escape or Control Alt C")}));

    SettingsValues values = test::typicalValues();
    auto content = make(values);
    const QList<SettingsKeyRow*> rows = content->shortcutsPane()->keyRows();
    // Stops on a wrong count, because the rows are read by index below.
    ASSERT_EQ(rows.size(), 7);
    EXPECT_EQ(rows[0]->accessibleName(), QStringLiteral("Swap languages, Control Shift X"));
    EXPECT_EQ(rows[1]->accessibleName(), QStringLiteral("Choose source or target language, Control 1 or Control 2"));
    EXPECT_EQ(rows[6]->accessibleName(), QStringLiteral("Close Quick Panel, Escape or Control Alt C"));
    EXPECT_EQ(content->shortcutsPane()->restoreDefaultButton()->accessibleDescription(),
              QStringLiteral("Sets the shortcut to Control Alt C."));

    // Clears the current shortcut and the initial one, so that neither can be named: the row falls
    // back to Escape and the button loses its description.
    values.shortcutDescription.reset();
    values.initialShortcutDescription.reset();
    content->update(values);
    EXPECT_EQ(content->shortcutsPane()->keyRows()[6]->accessibleName(), QStringLiteral("Close Quick Panel, Escape"));
    EXPECT_EQ(content->shortcutsPane()->restoreDefaultButton()->accessibleDescription(), QString());
    // The button still sends its command when it has no shortcut to describe.
    content->shortcutsPane()->restoreDefaultButton()->click();
    EXPECT_EQ(log.calls, QStringList{"restoreDefaultShortcut"});
}

TEST_F(SettingsContentTest, AboutReadsItsVersionAndFollowsWhetherUpdatesCanBeChecked) {
    SettingsValues values = test::typicalValues();
    // A version that is only a dash is passed through as it stands, after the app's name and a
    // comma.
    values.version = QStringLiteral("Version —");
    values.canCheckForUpdates = false;
    auto content = make(values);
    SettingsAboutPane* about = content->aboutPane();
    EXPECT_EQ(about->identity()->accessibleName(), QStringLiteral("Tolvane, Version —"));
    // The button doesn't have the focus here, so it is disabled right away. The guide and support
    // buttons don't depend on update checks.
    EXPECT_FALSE(about->updatesButton()->isEnabled());
    EXPECT_TRUE(about->guideButton()->isEnabled());
    EXPECT_TRUE(about->supportButton()->isEnabled());
    // These buttons are clicked without being shown; click needs an enabled button, not a visible
    // one.
    about->guideButton()->click();
    about->supportButton()->click();
    content->languagesPane()->manageButton()->click();
    EXPECT_EQ(log.calls, (QStringList{"showGuide", "openDiagnostics", "manageLanguages"}));
}

TEST_F(SettingsContentTest, CheckingForUpdatesKeepsTheFocusOnItsButton) {
    SettingsValues values = test::typicalValues();
    values.canCheckForUpdates = true;
    auto content = make(values);
    content->setSection(SettingsSection::about);
    content->show();
    content->activateWindow();
    // A window that isn't active has no application focus, so the checks below would mean nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(content.get()));
    QAbstractButton* updates = content->aboutPane()->updatesButton();
    updates->setFocus(Qt::TabFocusReason);

    // The check runs: the button that started it keeps the focus, so the next Space reaches it
    // (and is ignored) instead of the button after it.
    values.canCheckForUpdates = false;
    content->update(values);
    // Stays enabled although no check can be started, because disabling a focused widget makes Qt
    // move the focus on.
    EXPECT_TRUE(updates->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), updates);

    // Goes back to true first, so that the next update is again a change from true to false, this
    // time with the focus on another button.
    values.canCheckForUpdates = true;
    content->update(values);
    content->aboutPane()->supportButton()->setFocus(Qt::TabFocusReason);
    values.canCheckForUpdates = false;
    content->update(values);
    EXPECT_FALSE(updates->isEnabled()) << "a check started elsewhere leaves the button disabled";
}

// Starts each walk from the section list and expects the first stop of the chosen pane, so hidden
// panes must not catch the Tab.
TEST_F(SettingsContentTest, TabGoesFromTheSectionsToThePaneInReadingOrder) {
    SettingsValues values = test::typicalValues();
    // Has to be a real recorder, since a label would be passed over. The test layout keeps it
    // independent of the keyboard on the machine.
    auto* recorder = new ShortcutRecorder(&test::usLayoutForTests);
    SettingsContent content({log.commands(), recorder, [] { return false; }, QStringLiteral("tolvane.org"),
                             QStringLiteral("support@tolvane.org")},
                            values);
    content.show();
    content.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&content));
    content.setSection(SettingsSection::shortcuts);
    content.sidebar()->setFocus();
    QTest::keyClick(content.sidebar(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), recorder);
    // Sent to the widget that now has the focus, which is how a second Tab from the user would
    // arrive.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), content.shortcutsPane()->restoreDefaultButton());

    content.setSection(SettingsSection::general);
    content.sidebar()->setFocus();
    QTest::keyClick(content.sidebar(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), content.generalPane()->appearancePicker()->segment(0));
}

// The texts that say what this build and this desktop do: no sponsor, no update check in a build
// without a feed, no installing, no Services menu.
TEST_F(SettingsContentTest, TheTextsAreTrueOnThisDesktop) {
    // Both texts are tested with an empty and a named site. The About text names the site, while
    // the one under the switch in General doesn't.
    EXPECT_EQ(SettingsAboutPane::updatesDescription(QString()),
              QStringLiteral("This build doesn't check for new versions. What you translate stays on your computer."));
    EXPECT_EQ(SettingsAboutPane::updatesDescription(QStringLiteral("tolvane.org")),
              QStringLiteral("Tolvane checks tolvane.org for new versions. What you translate stays on your computer."));
    EXPECT_EQ(SettingsContent::updatesDescription(QString()),
              QStringLiteral("This build of Tolvane doesn't check for updates."));
    EXPECT_EQ(SettingsContent::updatesDescription(QStringLiteral("tolvane.org")),
              QStringLiteral("Checks once a day while Tolvane is open, and shows where to get a new version."));

    auto content = make(test::typicalValues());
    content->show();
    QStringList shown;
    // Hidden labels are included on purpose, so the panes that aren't on display are searched too.
    for (const QLabel* label : content->findChildren<QLabel*>())
        shown.append(label->text());
    for (const QAbstractButton* button : content->aboutPane()->findChildren<QAbstractButton*>())
        shown.append(button->text());
    // Joined so that a phrase is found inside a longer text. The list itself matches whole entries
    // only, so "Apertium" has to be the full text of one label or button.
    const QString all = shown.join(u'\n');
    for (const char* untrue : {"Supported with", "sponsor", "Services menu", "Tolvane service", "asks before installing"})
        EXPECT_FALSE(all.contains(QString::fromUtf8(untrue), Qt::CaseInsensitive)) << untrue;
    EXPECT_TRUE(shown.contains(QStringLiteral("Translations by")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Apertium")));
    EXPECT_TRUE(all.contains(QStringLiteral("Commands")));
}

// The switch being changed keeps the focus: the next Space must not reach "Show in taskbar".
TEST_F(SettingsContentTest, TheLaunchSwitchKeepsTheFocusWhileItsChangeRuns) {
    SettingsValues values = test::typicalValues();
    auto content = make(values);
    content->show();
    content->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(content.get()));
    SettingsSwitch* launch = content->generalPane()->launchSwitch();
    launch->setFocus(Qt::TabFocusReason);
    // Space sends the command and nothing more. The two updates below play the owner's answer:
    // first the change is running, then it is done.
    QTest::keyClick(launch, Qt::Key_Space);
    values.isChangingLogin = true;
    content->update(values);
    // Elsewhere a running change disables this switch. Qt takes the focus from a disabled widget,
    // so the focused switch has to be treated differently.
    EXPECT_EQ(QApplication::focusWidget(), launch);
    values.isChangingLogin = false;
    values.launchAtLogin = true;
    content->update(values);
    EXPECT_EQ(QApplication::focusWidget(), launch);
    // The single entry also shows that setting the switch from new values doesn't send the command
    // a second time.
    EXPECT_EQ(log.calls, QStringList{"setLaunchAtLogin on"});
}

// Every stop of every pane, and the section list, shows a ring that stands out at least 3:1, in
// both appearances.
TEST_F(SettingsContentTest, EveryStopsRingHasAtLeastThreeToOneContrast) {
    auto content = make(test::typicalValues());
    content->show();
    content->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(content.get()));
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        // The content is already on screen, so this also tests that it follows a change of
        // appearance while open.
        CurrentAppearance::instance().set(appearance);
        for (const SettingsSection section : allSettingsSections) {
            content->setSection(section);
            test::drainEvents();
            // The section list is put in by hand and left out of the search below, so it is
            // measured once for each section.
            QList<QWidget*> stops{content->sidebar()};
            // Takes what Tab can reach at this moment. StrongFocus contains the TabFocus bit, so
            // those widgets are found as well. Scroll areas are left out.
            for (QWidget* widget : content->findChildren<QWidget*>())
                if (widget != content->sidebar() && (widget->focusPolicy() & Qt::TabFocus) && widget->isVisible() &&
                    widget->isEnabled() && !qobject_cast<QAbstractScrollArea*>(widget))
                    stops << widget;
            for (QWidget* stop : stops) {
                // Adds section, name, class and appearance to a failure, since the contrast alone
                // wouldn't say which widget is meant.
                SCOPED_TRACE(settingsSectionTitle(section).toStdString() + ": " +
                             stop->accessibleName().toStdString() + " " + stop->metaObject()->className() +
                             (appearance == Appearance::dark ? " (dark)" : " (light)"));
                EXPECT_GE(test::focusRingContrast(*stop), 3.0);
            }
        }
    }
    // This fixture has no TearDown, so the shared appearance is put back here for the tests that
    // follow.
    CurrentAppearance::instance().set(Appearance::light);
}

// What a screen reader hears of the settings' own controls: the appearance is one choice of three
// (radio buttons, the chosen one checked), and About's links are links.
TEST_F(SettingsContentTest, AppearanceIsAChoiceOfRadioButtonsAndAboutsLinksAreLinks) {
    SettingsValues values = test::typicalValues();
    // Dark is the third segment, so only index 2 may report itself as checked.
    values.appearance = AppAppearance::dark;
    auto content = make(values);
    content->show();
    test::drainEvents();
    SettingsSegmentedPicker* appearance = content->generalPane()->appearancePicker();
    for (int index = 0; index < 3; ++index) {
        const auto reading = test::readAccessible(appearance->segment(index));
        EXPECT_EQ(reading.role, QAccessible::RadioButton) << index;
        EXPECT_EQ(reading.state.checked, index == 2) << index;
    }
    const auto links = content->aboutPane()->findChildren<SettingsLinkButton*>();
    // Without a link the loop below would pass without having checked anything.
    ASSERT_FALSE(links.isEmpty());
    for (SettingsLinkButton* link : links) {
        const auto reading = test::readAccessible(link);
        EXPECT_EQ(reading.role, QAccessible::Link) << reading.name.toStdString();
        EXPECT_FALSE(reading.name.isEmpty());
    }
}
