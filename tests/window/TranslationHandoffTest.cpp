/*
 * Follows a text from the Quick Panel to the main window when Ctrl+Return is pressed. Each test
 * opens its windows, posts a selected text with a replace session, moves the clock to the wanted
 * stage of the translation and then presses the key. If a main window view exists, the session is
 * cancelled as handed off, the panel closes and the text is translated anew over there. If there
 * is none, the panel shows a message and keeps its text, and the session stays pending. The main
 * window must be opened first, because both are made through the same fixture members.
 */
#include "TranslationViewFixture.h"

#include "core/NotificationCenter.h"
#include "core/OriginalText.h"
#include "core/SelectedTextIntake.h"
#include "platform/Announcer.h"
#include "platform/ApertiumTranslationEngine.h"
#include "window/SourceTranslationSection.h"
#include "window/TargetTranslationSection.h"
#include "window/design/TolvaneLabel.h"
#include "window/TranslationSourceEditor.h"

#include <QApplication>
#include <QTest>

namespace tolvane::test {
namespace {

const TranslationDirection englishToSpanish{TranslationLanguage{"en"}, TranslationLanguage{"es"}};

// The installed pairs are real; nothing is offered for installation.
PackageInstaller noInstaller() {
    // The first coroutine returns no package set and the second ends in a cancelled error, so
    // running the tests installs nothing.
    return {[](QStringList, CancellationToken) -> QCoro::Task<std::optional<QSet<QString>>> { co_return std::nullopt; },
            [](QString, CancellationToken, PreparationReporter) -> QCoro::Task<std::optional<TranslationError>> {
                co_return TranslationError{TranslationError::Kind::cancelled, {}, 0, "declined"};
            }};
}

// Ctrl+Return in the Quick Panel: the Quick Panel answers to the fake engine, so a translation in it
// stays running until the test moves the clock; the main window translates with Apertium.
class TranslationHandoffTest : public TranslationViewFixture {
protected:
    ContentView& openMainWindow() {
        // Starts out in another direction than the panel, so finding English to Spanish here later
        // proves that the direction came with the hand-off.
        makeView(false, TranslationDirection::englishToIndonesian(),
                 TranslationDependencies::live(engine, announcer.announcer()));
        // Takes the window out of the fixture's member so that the next makeView can fill it
        // without destroying this one. Moving the pointer leaves the widget where it is, so the
        // returned reference stays valid.
        mainWindow = std::move(window);
        return *view;
    }

    ContentView& openQuickPanel() {
        ContentView& panel = makeView(true, englishToSpanish);
        // The hand-off key works only in the active window, and a main window may have been opened
        // before.
        QApplication::setActiveWindow(&panel);
        return panel;
    }

    // Needs an open panel to receive the notification. The session is shared with the receiver, so
    // the test can watch what becomes of it.
    std::shared_ptr<ReplaceSession> sendSelectedText(const QString& text) {
        const SelectedTextRequest request{text, SelectedTextRequest::Mode::replace, QStringLiteral("Mail"),
                                          SelectedTextRequest::Origin::service};
        auto session = std::make_shared<ReplaceSession>(request, original);
        NotificationCenter::shared().post(notificationName::translateSelectedText,
                                          QVariant::fromValue(SelectedTextIntake{request, session}));
        return session;
    }

    void pressCtrlReturn(ContentView& panel) {
        QTest::keyClick(panel.sourceSection()->editor()->textView(), Qt::Key_Return, Qt::ControlModifier);
        drainEvents();
    }

    // Apertium answers in its own time; the view's own waits run on the test's clock.
    bool waitForTranslation(ContentView& mainView) {
        // qWaitFor keeps the event loop running between polls, which the answer from Apertium
        // needs. Each poll moves the test's clock by 10 ms, while the limit of 20,000 ms is real
        // time.
        return QTest::qWaitFor(
            [&] {
                advance(10ms);
                return mainView.model().currentResult().has_value();
            },
            20000);
    }

    TranslationEngine engine{Clock::live(), apertium::ApertiumModes(), noInstaller()};
    RecordingAnnouncer announcer;
    OriginalText original;
    // Declared last and so destroyed first, while the engine and the announcer its view was built
    // with still exist.
    std::unique_ptr<QWidget> mainWindow;
};

TEST_F(TranslationHandoffTest, BeforeTheMainWindowWasEverShownTheQuickPanelKeepsItsWork) {
    ContentView& panel = openQuickPanel();
    const auto session = sendSelectedText(QStringLiteral("Good morning"));
    advance(availabilityDelay);
    // Past both delays the fake engine has answered, so there is a finished result that the failed
    // hand-off must not lose.
    advance(translationDelay);
    ASSERT_TRUE(panel.model().currentResult());

    pressCtrlReturn(panel);
    EXPECT_EQ(panel.targetSection()->statusLabel()->text(), "Could not open the Main Window");
    EXPECT_EQ(panel.model().sourceText(), "Good morning");
    EXPECT_TRUE(panel.model().currentResult());
    EXPECT_TRUE(session->isPending());
    EXPECT_EQ(panelCloses, 0);
}

TEST_F(TranslationHandoffTest, ARunningTranslationIsTranslatedAgainInTheMainWindow) {
    ContentView& mainView = openMainWindow();
    ContentView& panel = openQuickPanel();
    const QString text = QStringLiteral("The cat sleeps on the warm window sill.");
    const auto session = sendSelectedText(text);
    // Only the first delay passes, which leaves the translation running when the key is pressed.
    advance(availabilityDelay);
    ASSERT_EQ(panel.model().phase().kind(), TranslationPhase::Kind::working);

    pressCtrlReturn(panel);
    EXPECT_TRUE(session->isCancelled(ReplaceSession::Reason::handedOff));
    EXPECT_EQ(panelCloses, 1);
    EXPECT_EQ(panel.model().phase(), TranslationPhase::idle());
    EXPECT_TRUE(panel.model().automaticTranslationSuspended());
    EXPECT_EQ(panel.model().sourceText(), text) << "the Quick Panel still holds its text";

    ASSERT_TRUE(waitForTranslation(mainView));
    EXPECT_EQ(mainView.model().sourceText(), text);
    EXPECT_EQ(mainView.model().direction(), englishToSpanish);
    EXPECT_EQ(mainView.model().currentResult()->result, apertiumCommand(text));
    EXPECT_TRUE(mainView.model().sourceFocused());
    // Nothing is left waiting in the router once the main window has taken the text over.
    EXPECT_FALSE(router.pending);
}

TEST_F(TranslationHandoffTest, AMainWindowWhoseViewIsGoneCannotBeOpened) {
    openMainWindow();
    // Unlike the first test, a main window did exist here. Destroying it must also end its claim
    // to receive hand-offs.
    mainWindow.reset();
    ContentView& panel = openQuickPanel();
    const auto session = sendSelectedText(QStringLiteral("Good morning"));
    advance(availabilityDelay);
    advance(translationDelay);

    pressCtrlReturn(panel);
    EXPECT_EQ(panel.targetSection()->statusLabel()->text(), "Could not open the Main Window");
    EXPECT_TRUE(session->isPending());
    EXPECT_EQ(panelCloses, 0);
    EXPECT_FALSE(router.pending);
}

} // namespace
} // namespace tolvane::test
