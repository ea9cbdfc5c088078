/*
 * Runs the panel's shortcut and its key binding command against a fake desktop, from reading the
 * selection to pasting the translation back. A press captures the selection by posting a copy key
 * when the fallback is on, and otherwise opens the panel on the clipboard. Desktop, capture and
 * controller share one clock, and the desktop and the capture also share one pasteboard, so a test
 * moves time forward to let copies and pastes happen. The controller's calls return work that has
 * already begun, which drive() finishes.
 */
#include "window/TranslationViewFixture.h"

#include "FakeDesktop.h"
#include "shell/QuickPanel.h"
#include "shell/QuickPanelController.h"
#include "shell/SelectedTextRouter.h"
#include "shell/SelectionFallback.h"

#include <QApplication>
#include <QMenu>

namespace tolvane::test {
namespace {

class QuickPanelToggleTest : public TranslationViewFixture {
protected:
    QuickPanelToggleTest() {
        TranslationPairMemory(defaults).remember(TranslationPairMemory::Editor::quickPanel,
                                                 TranslationDirection(TranslationLanguage{"en"}, TranslationLanguage{"es"}));
        QuickPanelController::Environment environment;
        environment.makeContent = [this](QuickPanelHooks hooks) {
            // Here the panel's view is the fixture's own view, so model() in the tests is the
            // panel's model and the plain dependencies fit.
            view = makeQuickPanelContent(std::move(hooks), dependencies());
            return view;
        };
        environment.clipboard = clipboard.clipboard();
        environment.announcer = announcer.announcer();
        // The explicit reference return types matter: with a deduced type the lambda would return
        // a copy, and the controller would not share state with the members the tests inspect.
        environment.selectionCapture = [this]() -> SelectionCapture& { return capture; };
        environment.selectionFallback = [this]() -> SelectionFallback& { return fallback; };
        environment.frontmostWindow = [this] { return desktop.active; };
        // Zero stands for no active window.
        environment.activeWindow = [this] { return desktop.active ? desktop.active->id : 0; };
        environment.activate = [this](quint32 window) { desktop.activations << window; };
        controller = std::make_unique<QuickPanelController>(std::move(environment), selectedText, clock);
        selectedText.present = [this](const SelectedTextRequest& request, std::shared_ptr<ReplaceSession> session) {
            controller->present(request, std::move(session));
        };
        // Two separate fakes start with the same text. The controller's clipboard is this one; the
        // capture copies through the pasteboard, which tests compare afterwards to see that its
        // contents were put back.
        clipboard.content = QStringLiteral("on the clipboard");
        pasteboard.content = {{{{"text/plain", "on the clipboard"}}}};
        desktop.selection = QStringLiteral("good morning");
    }

    // Enabling is stored first and access is read afterwards, so keysCanBePosted has to be true at
    // this point for the fallback to be ready.
    void turnFallbackOn() {
        ASSERT_TRUE(fallback.persistEnabled(true));
        fallback.refreshAccess();
    }

    void toggle() { desktop.drive(controller->toggle()); }

    SelectedTextRouter selectedText;
    RecordingAnnouncer announcer;
    MemoryPasteboard pasteboard;
    // Members are built in declaration order: the desktop needs the pasteboard, and the capture
    // needs both.
    FakeDesktop desktop{clock, pasteboard};
    SelectionCapture capture{pasteboard, desktop.environment(), clock};
    bool keysCanBePosted = true;
    // The first callback reads keysCanBePosted at each call, so a test can withdraw access after
    // the fallback was turned on.
    SelectionFallback fallback{defaults,
                               {[this] { return keysCanBePosted; }, [] {}, [] { return true; }, [] {}}};
    std::unique_ptr<QuickPanelController> controller;
};

TEST_F(QuickPanelToggleTest, WhatTheShortcutOpensThePanelOn) {
    struct Case {
        const char* name;
        bool fallbackOn;
        std::optional<Duration> copyAfter;
        QString shown;
        int keysPosted;
    };
    // The row with the fallback off has to stay first, because nothing turns the fallback off
    // again between rows. In the last row one copy key is posted, no copy arrives, and the panel
    // falls back to the clipboard text.
    const Case cases[] = {
        {"fallback off: the clipboard, nothing copied", false, 60ms, "on the clipboard", 0},
        {"the application copies its selection", true, 60ms, "good morning", 1},
        {"the application copies nothing", true, std::nullopt, "on the clipboard", 1},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        if (row.fallbackOn) turnFallbackOn();
        desktop.copyAfter = row.copyAfter;
        // Cleared for each row so that the count below belongs to a single press.
        desktop.posted.clear();
        toggle();
        drainEvents();
        ASSERT_TRUE(controller->isPanelVisible());
        EXPECT_EQ(model().sourceText(), row.shown);
        EXPECT_EQ(desktop.posted.size(), row.keysPosted);
        EXPECT_FALSE(controller->isCapturing);
        controller->close();
        desktop.pass(3s);
    }
    // The second row put the selection on this pasteboard, so equality here shows that the earlier
    // contents were restored.
    EXPECT_EQ(pasteboard.content, (ClipboardSnapshot{{{{"text/plain", "on the clipboard"}}}}));
}

TEST_F(QuickPanelToggleTest, ACapturedSelectionBecomesAReplacementNamedForItsApplication) {
    turnFallbackOn();
    toggle();
    drainEvents();
    const auto session = model().replaceSession();
    ASSERT_TRUE(session);
    // The application name comes from the fake desktop's starting window, which this test leaves
    // as it is.
    EXPECT_EQ(session->request(), (SelectedTextRequest{"good morning", SelectedTextRequest::Mode::replace,
                                                       QStringLiteral("Fixture"),
                                                       SelectedTextRequest::Origin::shortcut}));
}

// The desktop's ordinary selection is still "good morning", so "good night" can only have come
// from the primary selection. No copy key is posted to the terminal, and the missing session means
// there is nothing to paste back.
TEST_F(QuickPanelToggleTest, ATerminalsSelectionIsOnlyTranslatedNeverOfferedForReplacing) {
    turnFallbackOn();
    desktop.active = DesktopWindow{0x800001, 99, "xterm", "XTerm"};
    desktop.primary = QStringLiteral("good night");
    toggle();
    drainEvents();
    ASSERT_TRUE(controller->isPanelVisible());
    EXPECT_EQ(model().sourceText(), "good night");
    EXPECT_FALSE(model().replaceSession());
    EXPECT_TRUE(desktop.posted.isEmpty());
}

TEST_F(QuickPanelToggleTest, ConfirmingPastesIntoTheRememberedWindowEvenAfterASwitch) {
    turnFallbackOn();
    // Copied by value because desktop.active is overwritten before the paste, and the expected id
    // has to be that of the earlier window.
    const DesktopWindow fixture = *desktop.active;
    toggle();
    advance(100ms);
    advance(200ms);
    desktop.active = DesktopWindow{0x500001, 1, "tolvane", "Tolvane"};
    // Drops the copy key from the capture before the confirmation starts.
    desktop.posted.clear();
    model().replaceWithResult();
    desktop.pass(3s);
    // The translation goes to the window the text came from, although another one is active when
    // the user confirms, so that window has to be activated first.
    EXPECT_EQ(desktop.activations, QList<quint32>{fixture.id});
    EXPECT_EQ(desktop.pasted, QStringList{translate("good morning")});
    EXPECT_EQ(pasteboard.content, (ClipboardSnapshot{{{{"text/plain", "on the clipboard"}}}}));
    EXPECT_TRUE(announcer.announcements.isEmpty());
}

TEST_F(QuickPanelToggleTest,
       ConfirmingAfterAReopeningFromAnotherApplicationPastesThereAndActivatesNothingElse) {
    turnFallbackOn();
    toggle();
    advance(100ms);
    advance(200ms);
    // The panel stays open while the user moves to a second editor and presses the shortcut there.
    const DesktopWindow second{0x700001, 77, "editor", "Editor"};
    desktop.active = second;
    desktop.selection = QStringLiteral("good night");
    // With the panel no longer in front, the next press captures again; a press while the panel is
    // the active window would close it.
    QApplication::setActiveWindow(nullptr);
    toggle();
    advance(100ms);
    advance(200ms);
    ASSERT_EQ(model().sourceText(), "good night");
    QApplication::setActiveWindow(controller->panel());
    desktop.active = DesktopWindow{0x500001, 1, "tolvane", "Tolvane"};
    // Forgets activations from opening and reopening, leaving only those the paste-back causes.
    desktop.activations.clear();
    model().replaceWithResult();
    desktop.pass(3s);
    EXPECT_EQ(desktop.activations, QList<quint32>{second.id}) << "only the paste-back's own window";
    EXPECT_EQ(desktop.pasted, QStringList{translate("good night")});
    EXPECT_EQ(pasteboard.content, (ClipboardSnapshot{{{{"text/plain", "on the clipboard"}}}}));
    EXPECT_TRUE(announcer.announcements.isEmpty());
}

// The command answers with no value when the panel opens on the selection, and otherwise with a
// message, keeping the panel closed instead of using the clipboard. The fallback is not turned on
// here, so the command does not depend on that setting.
TEST_F(QuickPanelToggleTest, WhatTheKeyBindingCommandAnswers) {
    struct Case {
        const char* name;
        bool hasAccess;
        std::optional<Duration> copyAfter;
        std::optional<QString> answer;
        bool replacing;
    };
    const Case cases[] = {
        {"a selection", true, 60ms, std::nullopt, true},
        {"nothing selected", true, std::nullopt, "No text was selected.", false},
        {"no XTEST", false, 60ms,
         "Tolvane can't copy the selection here: your display server needs the XTEST extension for that.",
         false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        desktop.hasAccess = row.hasAccess;
        desktop.copyAfter = row.copyAfter;
        EXPECT_EQ(desktop.drive(controller->translateAndReplaceActiveSelection()), row.answer);
        drainEvents();
        EXPECT_EQ(controller->isPanelVisible(), row.replacing);
        if (row.replacing) {
            ASSERT_TRUE(model().replaceSession());
            EXPECT_TRUE(model().replaceSession()->isPending());
        }
        // The next row expects a hidden panel, so the one opened by the first row has to go before
        // it runs.
        controller->close();
        desktop.pass(3s);
    }
}

TEST_F(QuickPanelToggleTest, TheKeyBindingCommandDuringACaptureLeavesTheKeyboardToIt) {
    turnFallbackOn();
    desktop.copyAfter = 300ms;
    // The press is held unfinished: its capture has begun, but the copy arrives only after 300ms.
    auto press = controller->toggle();
    ASSERT_TRUE(controller->isCapturing);
    EXPECT_EQ(desktop.drive(controller->translateAndReplaceActiveSelection()), std::nullopt)
        << "the capture under way shows the selection";
    desktop.drive(std::move(press));
    // Only the first press posted a key; the command neither copied a second time nor replaced the
    // capture.
    EXPECT_EQ(desktop.posted.size(), 1);
    EXPECT_EQ(model().sourceText(), "good morning");
}

TEST_F(QuickPanelToggleTest, WhenTheWindowDoesNotComeBackTheTranslationIsCopiedAndSaidSo) {
    turnFallbackOn();
    toggle();
    advance(100ms);
    advance(200ms);
    desktop.active = DesktopWindow{0x500001, 1, "tolvane", "Tolvane"};
    // No value means the window never comes forward, however long the paste-back waits.
    desktop.activatesAfter = std::nullopt;
    desktop.posted.clear();
    model().replaceWithResult();
    desktop.pass(3s);
    // A paste key sent now would land in the wrong window, so none is posted. The translation goes
    // to the clipboard and is announced, while a successful paste announces nothing.
    EXPECT_TRUE(desktop.posted.isEmpty());
    EXPECT_EQ(clipboard.content, translate("good morning"));
    ASSERT_EQ(announcer.announcements.size(), 1);
    EXPECT_EQ(announcer.announcements[0].text, "Translation copied");
}

TEST_F(QuickPanelToggleTest, WithoutAccessTheNoticeComesOncePerEpisode) {
    turnFallbackOn();
    // Access is withdrawn only after turning the fallback on, which leaves it enabled but waiting.
    keysCanBePosted = false;
    desktop.hasAccess = false;
    const std::optional<PanelNotice> none;
    const PanelNotice notice{"exclamationmark.circle",
                             "Tolvane can't copy the selection for you right now, so it used your clipboard "
                             "instead. Your display server needs the XTEST extension for that.",
                             false};
    // Both rounds share one fallback state: the first press shows the notice, the second shows
    // none, and both open on the clipboard text.
    for (const auto& expected : {std::optional(notice), none}) {
        toggle();
        desktop.pass(1s);
        EXPECT_EQ(model().shortcutNotice(), expected);
        EXPECT_EQ(model().sourceText(), "on the clipboard");
        controller->close();
    }
    EXPECT_EQ(fallback.state().kind, SelectionFallback::State::Kind::waiting);
    EXPECT_TRUE(desktop.posted.isEmpty());
}

TEST_F(QuickPanelToggleTest, APressWhileACaptureWaitsDoesNothing) {
    turnFallbackOn();
    desktop.copyAfter = 300ms;
    auto first = controller->toggle();
    EXPECT_TRUE(controller->isCapturing);
    // This press returns without posting a key or ending the first one, which is then driven to
    // its end.
    toggle();
    desktop.drive(std::move(first));
    EXPECT_EQ(desktop.posted.size(), 1);
    EXPECT_FALSE(controller->isCapturing);
}

TEST_F(QuickPanelToggleTest, ThePanelInFrontClosesUnlessTextIsBeingComposed) {
    toggle();
    desktop.pass(1s);
    QApplication::setActiveWindow(controller->panel());
    ASSERT_EQ(QApplication::activeWindow(), controller->panel());

    // The last argument marks the text as still being composed. Closing now would cut off the
    // input method, so the press leaves the panel open; once the text is committed, the same press
    // closes it.
    model().editSource(QStringLiteral("かな"), TranslationInputOrigin::typing, true);
    drainEvents();
    ASSERT_TRUE(controller->isComposing());
    toggle();
    EXPECT_TRUE(controller->isPanelVisible());

    model().editSource(QStringLiteral("仮名"), TranslationInputOrigin::typing, false);
    drainEvents();
    ASSERT_FALSE(controller->isComposing());
    ASSERT_EQ(QApplication::activeWindow(), controller->panel());
    toggle();
    EXPECT_FALSE(controller->isPanelVisible());
}

TEST_F(QuickPanelToggleTest, AnOpenMenuIsPutAwayFirst) {
    QMenu menu;
    menu.addAction(QStringLiteral("Open Tolvane"));
    // A single press has to do both things: dismiss the popup and still open the panel.
    menu.popup(QPoint(10, 10));
    drainEvents();
    ASSERT_EQ(controller->openMenu().menu, &menu);
    toggle();
    drainEvents();
    EXPECT_FALSE(menu.isVisible());
    EXPECT_EQ(controller->openMenu().menu, nullptr);
    EXPECT_TRUE(controller->isPanelVisible());
}

} // namespace
} // namespace tolvane::test
