/*
 * Checks the floating panel that shows translations of selected text, from a routed request to the
 * closing of the panel. The fixture connects the router to the controller, which makes the panel's
 * content on the first show and keeps it, so later requests in a test meet the same view.
 * Clipboard, announcements and window activation are replaced by recorders. The engine answers
 * only when the clock is advanced, which lets a test choose between a busy and a finished view.
 * The last two tests save pictures for both appearances.
 */
#include "window/TranslationViewFixture.h"

#include "core/OriginalText.h"
#include "platform/gui/Appearance.h"
#include "shell/QuickPanel.h"
#include "shell/QuickPanelController.h"
#include "shell/SelectedTextRouter.h"
#include "window/NativeWindowControls.h"

#include <QApplication>
#include <QCloseEvent>
#include <QTest>

#include <vector>

namespace tolvane::test {
namespace {

using Reason = ReplaceSession::Reason;

class QuickPanelControllerTest : public TranslationViewFixture {
protected:
    QuickPanelControllerTest() {
        // Remembered before any content is made, so that the panel's view translates from English
        // to Spanish.
        TranslationPairMemory(defaults).remember(TranslationPairMemory::Editor::quickPanel,
                                                 TranslationDirection(TranslationLanguage{"en"}, TranslationLanguage{"es"}));
        QuickPanelController::Environment environment;
        // Keeps a plain pointer to the content in the fixture's `view`, so helpers such as model()
        // act on the panel. The counter shows whether the content was made more than once.
        environment.makeContent = [this](QuickPanelHooks hooks) {
            ++contentsMade;
            view = makeQuickPanelContent(std::move(hooks), dependencies());
            return view;
        };
        environment.clipboard = clipboard.clipboard();
        environment.announcer = announcer.announcer();
        environment.activeWindow = [this] { return activeWindow; };
        // Records the window instead of activating it, so the tests need no other application.
        environment.activate = [this](quint32 window) { activations.push_back(window); };
        controller = std::make_unique<QuickPanelController>(std::move(environment), selectedText, clock);
        // The link from the router to the controller: without it route() would reach no panel.
        selectedText.present = [this](const SelectedTextRequest& request, std::shared_ptr<ReplaceSession> session) {
            controller->present(request, std::move(session));
        };
    }

    // Returns the session, so a test can follow how the replacement ends while the view works on
    // it.
    std::shared_ptr<ReplaceSession> routeReplace(const QString& text) {
        return selectedText.route({text, SelectedTextRequest::Mode::replace, QStringLiteral("Editor"),
                                   SelectedTextRequest::Origin::service});
    }

    // Through the availability check and the translation of the fake engine.
    void translateFully() {
        advance(100ms);
        advance(200ms);
    }

    // Opens the panel on a text to read while `window` is the window manager's active window.
    void openFrom(quint32 window) {
        // Set before routing, because the controller needs the window that was active before the
        // panel appeared.
        activeWindow = window;
        selectedText.route({QStringLiteral("hello"), SelectedTextRequest::Mode::read, std::nullopt,
                            SelectedTextRequest::Origin::shortcut});
        drainEvents();
    }

    SelectedTextRouter selectedText;
    RecordingAnnouncer announcer;
    quint32 activeWindow = 0;
    // A vector, not a QList: Qt compares two empty QLists by passing null to memcmp.
    std::vector<quint32> activations;
    int contentsMade = 0;
    // Declared after the router and the recorders and so destroyed before them, as its callbacks
    // use them.
    std::unique_ptr<QuickPanelController> controller;
};

TEST_F(QuickPanelControllerTest, ThePanelIsMadeOnceAsAFixedFloatingWindowWithOnlyItsCloseButton) {
    EXPECT_EQ(controller->panel(), nullptr) << "nothing is made before the first show";
    selectedText.route({QStringLiteral("hello"), SelectedTextRequest::Mode::read, std::nullopt,
                        SelectedTextRequest::Origin::shortcut});
    drainEvents();
    QuickPanel* panel = controller->panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(controller->isPanelVisible());
    EXPECT_EQ(panel->size(), QSize(480, 350));
    // Equal minimum and maximum sizes are what make the panel impossible to resize.
    EXPECT_EQ(panel->minimumSize(), panel->maximumSize());
    const Qt::WindowFlags flags = panel->windowFlags();
    EXPECT_TRUE(flags & Qt::FramelessWindowHint);
    EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
    // Compared through the mask because the window types share bits: a plain `flags & Qt::Tool` is
    // also non-zero for an ordinary window.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(view->isQuickPanel());
    EXPECT_TRUE(view->windowControls()->closeButton()->isVisible());
    EXPECT_FALSE(view->windowControls()->minimizeButton()->isVisible());
    EXPECT_FALSE(view->windowControls()->maximizeButton()->isVisible());
    EXPECT_EQ(model().sourceText(), "hello");
    // Finishes the translation, so the view is ready when the second request comes.
    translateFully();

    const QPoint movedTo = panel->pos() + QPoint(40, 30);
    panel->move(movedTo);
    controller->close();
    EXPECT_FALSE(controller->isPanelVisible());
    selectedText.route({QStringLiteral("again"), SelectedTextRequest::Mode::read, std::nullopt,
                        SelectedTextRequest::Origin::shortcut});
    drainEvents();
    EXPECT_EQ(controller->panel(), panel) << "the panel is kept between shows";
    EXPECT_EQ(contentsMade, 1);
    EXPECT_EQ(panel->pos(), movedTo) << "centred only when made";
    EXPECT_EQ(model().sourceText(), "again") << "a ready view gets the request at once";
}

TEST_F(QuickPanelControllerTest, EveryWayOfClosingCancelsAPendingReplacement) {
    // The four ways enter at different places: the view, its button, the window's close event and
    // the controller. Each has to hide the panel and cancel the session with the same reason.
    struct Case {
        const char* name;
        std::function<void()> close;
    };
    const Case cases[] = {
        {"Escape", [this] { QTest::keyClick(view, Qt::Key_Escape); }},
        {"the close button", [this] { view->windowControls()->closeButton()->click(); }},
        {"the window manager", [this] { controller->panel()->close(); }},
        {"the controller", [this] { controller->close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new session for each case, shown in the same panel, since closing hides the panel
        // without destroying it.
        const auto session = routeReplace(QStringLiteral("hello"));
        translateFully(); // a busy view would refuse the next case's session
        ASSERT_EQ(model().replaceSession(), session) << "the view adopted the session";
        c.close();
        drainEvents();
        EXPECT_TRUE(session->isCancelled(Reason::closed));
        EXPECT_FALSE(controller->isPanelVisible());
        EXPECT_NE(controller->panel(), nullptr);
    }
}

TEST_F(QuickPanelControllerTest, AConfirmedReplacementKeepsItsOutcomeAndTheOriginalText) {
    const auto session = routeReplace(QStringLiteral("good night"));
    translateFully();
    // Settles the session with the translation and closes the panel in one step.
    model().replaceWithResult();
    drainEvents();
    EXPECT_EQ(session->outcome(), ReplaceSession::Outcome(ReplaceSession::Replaced{translate("good night")}));
    EXPECT_FALSE(controller->isPanelVisible());
    // The selection is kept under its original wording, so it can still be copied after being
    // replaced.
    EXPECT_EQ(OriginalText::shared().text(), "good night");

    // A further close must not turn a settled replacement into a cancelled one.
    controller->close();
    EXPECT_EQ(session->outcome(), ReplaceSession::Outcome(ReplaceSession::Replaced{translate("good night")}));
}

TEST_F(QuickPanelControllerTest, ClosingGivesTheFocusBackToTheApplicationOfTheLatestOpening) {
    constexpr quint32 editor = 0x600001, terminal = 0x800001;
    constexpr quint32 thePanel = 1; // stands for the panel's own window, known once it is made
    struct Case {
        const char* name;
        // The windows that are active at each opening, in order, with no close in between.
        QList<quint32> openedFrom;
        bool panelActiveAtClose;
        std::vector<quint32> activated;
    };
    // With {editor, terminal} the later opening wins. With {editor, thePanel} the second opening
    // comes from the panel itself, which must not become its own return target, so the editor
    // stays. The rows share one controller, so the empty result for {0} also shows that no window
    // is left over from the row before.
    const Case cases[] = {
        {"one opening", {editor}, true, {editor}},
        {"opened again from another application, the panel still open", {editor, terminal}, true, {terminal}},
        {"opened again while the panel was the active window", {editor, thePanel}, true, {editor}},
        {"no active window known", {0}, true, {}},
        {"closed while another window had the focus", {editor}, false, {}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        for (const quint32 window : row.openedFrom) {
            // Replaces the marker by the panel's real window id, which exists only after a first
            // opening; the marker therefore cannot come first in the list.
            openFrom(window == thePanel && controller->panel() ? quint32(controller->panel()->winId())
                                                               : window);
            QApplication::setActiveWindow(controller->panel());
        }
        // With the focus elsewhere, the user has already moved on, and activating the old
        // application would take the focus away from them.
        if (!row.panelActiveAtClose) QApplication::setActiveWindow(nullptr);
        // Leaves just the activations made by closing.
        activations.clear();
        controller->close();
        EXPECT_EQ(activations, row.activated);
    }
}

TEST_F(QuickPanelControllerTest, ANoticeOpensThePanelAndIsShownAndSpokenWithoutTouchingItsText) {
    openFrom(0x600001);
    translateFully();
    controller->close();
    // Drops what the translation announced, so the comparison below sees the notice alone.
    announcements.clear();

    controller->showNotice(QStringLiteral("No text was selected."));
    drainEvents();
    EXPECT_TRUE(controller->isPanelVisible());
    const PanelNotice expected{"exclamationmark.circle", "No text was selected.", false};
    EXPECT_EQ(model().panelNotice(), expected);
    EXPECT_EQ(announcements, QStringList{"No text was selected."});
    EXPECT_EQ(model().sourceText(), "hello");
    ASSERT_TRUE(model().currentResult());
    // The notice lies over the earlier translation, and both its source and its result are still
    // there.
    EXPECT_EQ(model().currentResult()->result, translate("hello"));

    // The next text to translate takes the notice away.
    openFrom(0x600001);
    EXPECT_EQ(model().panelNotice(), std::nullopt);

    // A busy view keeps to its work.
    controller->showNotice(QStringLiteral("No text was selected."));
    drainEvents();
    // openFrom() does not advance the clock, so the translation it started is still running when
    // the second notice arrives.
    ASSERT_TRUE(model().isBusy());
    EXPECT_EQ(model().shortcutNotice(), std::nullopt);
}

TEST_F(QuickPanelControllerTest, CopyOriginalTextConfirmsOnlyAWriteThatHeld) {
    OriginalText::shared().record(QStringLiteral("the selection"));

    // The failing write comes first: with nothing confirmed yet, a wrong confirmation could not be
    // mistaken for an earlier one.
    clipboard.refusesWrites = true;
    controller->copyOriginalText();
    EXPECT_EQ(controller->copyConfirmation().panel(), nullptr);
    EXPECT_TRUE(announcer.announcements.isEmpty());

    clipboard.refusesWrites = false;
    controller->copyOriginalText();
    EXPECT_EQ(clipboard.content, "the selection");
    ASSERT_NE(controller->copyConfirmation().panel(), nullptr);
    EXPECT_EQ(controller->copyConfirmation().panel()->message(), "Original copied");
    EXPECT_EQ(announcer.announcements, QList<Announcement>({{"Original copied", 90}}));

    // Showing the panel takes the confirmation away.
    selectedText.route({QStringLiteral("hello"), SelectedTextRequest::Mode::read, std::nullopt,
                        SelectedTextRequest::Origin::shortcut});
    // Checked without draining events, so the confirmation has to go during route() itself and not
    // some time later.
    EXPECT_EQ(controller->copyConfirmation().panel(), nullptr);
}

TEST_F(QuickPanelControllerTest, TheViewsBusyAndComposingFlagsReachTheController) {
    selectedText.route({QStringLiteral("hello"), SelectedTextRequest::Mode::read, std::nullopt,
                        SelectedTextRequest::Origin::shortcut});
    drainEvents();
    // The clock has not moved since the request, so the translation is still under way.
    EXPECT_TRUE(controller->isTranslating());
    translateFully();
    EXPECT_FALSE(controller->isTranslating());
    // Passing true marks the text as being composed by an input method; the controller learns of
    // it through the hooks given to the content.
    model().editSource(QStringLiteral("hel"), TranslationInputOrigin::typing, true);
    drainEvents();
    EXPECT_TRUE(controller->isComposing());
}

} // namespace
} // namespace tolvane::test

namespace tolvane::test {
namespace {

// Pictures of the panel window around a Services replacement, for a person to judge: waiting for
// the user's confirmation, and after the time ran out with the notice in place of Replace.
TEST_F(QuickPanelControllerTest, DrawsThePanelAroundAReplacementInBothAppearances) {
    for (const Appearance look : {Appearance::light, Appearance::dark}) {
        CurrentAppearance::instance().set(look);
        const QString appearance = look == Appearance::dark ? QStringLiteral("dark") : QStringLiteral("light");
        const auto session = routeReplace(QStringLiteral("Good morning"));
        // The panel offers the replacement for confirmation only when there is a result, so the
        // translation is finished before the first picture.
        translateFully();
        const auto save = [&](const QString& state) {
            drainEvents();
            const QString name =
                QStringLiteral("%1/quick-panel-window-%2-%3.png").arg(outputDirectory(), appearance, state);
            // A failed assertion leaves just this lambda; the test goes on with the next picture.
            ASSERT_TRUE(controller->panel()->grab().save(name)) << name.toStdString();
        };
        save(QStringLiteral("pending-replacement"));
        // Unlike closing, running out of time leaves the panel open, so the second picture shows
        // the same text with the notice.
        session->cancel(Reason::timedOut);
        save(QStringLiteral("timed-out-notice"));
        // Hides the panel, so the next appearance starts with a new request and a new session.
        controller->close();
    }
    CurrentAppearance::instance().set(Appearance::light);
}

// Pictures of the panel showing why a key-binding command showed nothing: opened for the first time,
// and over an earlier translation.
TEST_F(QuickPanelControllerTest, DrawsTheNoticeOverAnEmptyPanelAndOverATranslation) {
    for (const Appearance look : {Appearance::light, Appearance::dark}) {
        CurrentAppearance::instance().set(look);
        const QString appearance =
            look == Appearance::dark ? QStringLiteral("dark") : QStringLiteral("light");
        const auto save = [&](const QString& state) {
            // The notice opens the panel by itself, so it may be closed before each picture.
            controller->showNotice(QStringLiteral("No text was selected."));
            drainEvents();
            const QString name =
                QStringLiteral("%1/quick-panel-notice-%2-%3.png").arg(outputDirectory(), appearance, state);
            ASSERT_TRUE(controller->panel()->grab().save(name)) << name.toStdString();
            controller->close();
        };
        // Just the first round can show an empty panel: the panel is kept, and from then on it
        // holds the translation of "hello".
        if (look == Appearance::light) save(QStringLiteral("first-opening"));
        openFrom(0x600001);
        translateFully();
        // Closed first, so that the notice has to reopen the panel over the earlier translation.
        controller->close();
        save(QStringLiteral("over-a-translation"));
    }
    CurrentAppearance::instance().set(Appearance::light);
}

} // namespace
} // namespace tolvane::test
