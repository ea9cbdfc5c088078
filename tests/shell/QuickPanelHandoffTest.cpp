/*
 * Ctrl+Return in the panel hands its text, language pair and finished result to the main window,
 * or leaves the panel untouched when there is no main window to take them. A request travels from
 * the router through its present hook to the controller, which shows it in the view its content
 * factory built. Panel and main window translate through separate session factories, and only the
 * main window's calls are counted. A test that needs the main window opens it before translating
 * in the panel.
 */
#include "window/TranslationViewFixture.h"

#include "shell/MainWindow.h"
#include "shell/QuickPanel.h"
#include "shell/QuickPanelController.h"
#include "shell/SelectedTextRouter.h"
#include "window/SourceTranslationSection.h"
#include "window/TargetTranslationSection.h"
#include "window/TranslationSourceEditor.h"
#include "window/design/TolvaneLabel.h"

#include <QApplication>
#include <QTest>

namespace tolvane::test {
namespace {

const TranslationDirection englishToSpanish(TranslationLanguage{"en"}, TranslationLanguage{"es"});

// Ctrl+Return in the real Quick Panel, beside the real main window.
class QuickPanelHandoffTest : public TranslationViewFixture {
protected:
    QuickPanelHandoffTest() {
        TranslationPairMemory(defaults).remember(TranslationPairMemory::Editor::quickPanel, englishToSpanish);
        QuickPanelController::Environment environment;
        // The controller runs this when it wants the panel's content; panelView stays null until
        // then.
        environment.makeContent = [this](QuickPanelHooks hooks) {
            panelView = makeQuickPanelContent(std::move(hooks), panelDependencies());
            return panelView;
        };
        environment.clipboard = clipboard.clipboard();
        environment.activeWindow = [] { return quint32(0x600001); };
        // Records the request instead of carrying it out, so a test can tell whether the window
        // behind the panel was asked to come forward.
        environment.activate = [this](quint32 window) { activations << window; };
        controller = std::make_unique<QuickPanelController>(std::move(environment), selectedText, clock);
        selectedText.present = [this](const SelectedTextRequest& request,
                                      std::shared_ptr<ReplaceSession> session) {
            controller->present(request, std::move(session));
        };
    }

    // The fixture's engine translates the text of `view`, the main window's view: the panel gets its own.
    TranslationDependencies panelDependencies() {
        TranslationDependencies result = dependencies();
        // panelView is read when a translation starts, not when the dependencies are built:
        // makeContent calls this function before it has assigned panelView.
        result.session = [this](TranslationDirection) {
            const QString text = panelView->model().sourceText().trimmed();
            return fakeTranslation(text);
        };
        return result;
    }

    MainWindow& openMainWindow() {
        TranslationDependencies counted = dependencies();
        // The init capture copies the fixture's session factory before the assignment replaces it.
        // Reading counted.session inside the lambda instead would miss the original factory.
        counted.session = [this, translate = counted.session](TranslationDirection direction) {
            ++mainTranslations;
            return translate(direction);
        };
        ContentView& mainView = makeView(false, englishToSpanish, counted);
        mainWindow = std::make_unique<MainWindow>(&mainView);
        window.release();
        mainWindow->show();
        // Activation comes after show(), and the events are drained so that callers find the
        // window already in front.
        QApplication::setActiveWindow(mainWindow.get());
        drainEvents();
        return *mainWindow;
    }

    // Enters through the router, as a service's replace request would, then lets the availability
    // check and the translation finish in that order. The panel becomes the active window last,
    // ready for key presses. The returned session shows what happens to the waiting replacement.
    std::shared_ptr<ReplaceSession> translateInPanel(const QString& text) {
        auto session = selectedText.route({text, SelectedTextRequest::Mode::replace, QStringLiteral("Editor"),
                                           SelectedTextRequest::Origin::service});
        advance(availabilityDelay);
        advance(translationDelay);
        QApplication::setActiveWindow(controller->panel());
        drainEvents();
        return session;
    }

    void pressCtrlReturn() {
        // The key goes to the source text view itself, so the panel's own key handling has to
        // carry out the handoff.
        QTest::keyClick(panelView->sourceSection()->editor()->textView(), Qt::Key_Return,
                        Qt::ControlModifier);
        drainEvents();
    }

    SelectedTextRouter selectedText;
    // Declared after selectedText, which its constructor receives, so the controller is destroyed
    // first.
    std::unique_ptr<QuickPanelController> controller;
    ContentView* panelView = nullptr;
    std::unique_ptr<MainWindow> mainWindow;
    // Counts started sessions, not finished results, so even a translation that never completes
    // would show.
    int mainTranslations = 0;
    QList<quint32> activations;
};

// openMainWindow() is not called, so the handoff has no view to go to. The panel has to stay open
// with its result and report the failure in the status label.
TEST_F(QuickPanelHandoffTest, BeforeTheMainWindowsViewAppearedThePanelKeepsItsWork) {
    const auto session = translateInPanel(QStringLiteral("Good morning"));
    // Stops the test here if there is no result, because the result is dereferenced further down.
    ASSERT_TRUE(panelView->model().currentResult());

    pressCtrlReturn();
    EXPECT_TRUE(controller->isPanelVisible());
    EXPECT_EQ(panelView->targetSection()->statusLabel()->text(), "Could not open the Main Window");
    EXPECT_EQ(panelView->model().sourceText(), "Good morning");
    EXPECT_EQ(panelView->model().currentResult()->result, translate("Good morning"));
    EXPECT_TRUE(session->isPending()) << "the replacement still waits";
}

TEST_F(QuickPanelHandoffTest, TheMainWindowTakesOverTheTextPairAndResultWithoutTranslatingAgain) {
    MainWindow& main = openMainWindow();
    ContentView& mainView = *main.content();
    const auto session = translateInPanel(QStringLiteral("Good morning"));
    ASSERT_TRUE(panelView->model().currentResult());

    pressCtrlReturn();
    EXPECT_FALSE(controller->isPanelVisible());
    // The handoff ends the replacement with its own reason, which keeps it distinct from a session
    // superseded by a newer request.
    EXPECT_TRUE(session->isCancelled(ReplaceSession::Reason::handedOff));
    EXPECT_EQ(QApplication::activeWindow(), &main);
    EXPECT_TRUE(activations.isEmpty())
        << "the focus is the main window's, not the application's behind the panel";
    EXPECT_EQ(mainView.model().sourceText(), "Good morning");
    EXPECT_EQ(mainView.model().direction(), englishToSpanish);
    ASSERT_TRUE(mainView.model().currentResult());
    EXPECT_EQ(mainView.model().currentResult()->result, translate("Good morning"));

    // Nothing is translated again, however long the main window is left alone.
    advance(TranslationViewModel::debounceDelay);
    advance(availabilityDelay);
    advance(translationDelay);
    // The waits above cover the debounce, the availability check and the translation in turn, so a
    // retranslation would have reached the counting factory by now.
    EXPECT_EQ(mainTranslations, 0);
    EXPECT_EQ(mainView.model().currentResult()->result, translate("Good morning"));
    EXPECT_EQ(panelView->model().sourceText(), "Good morning") << "the panel keeps its text for next time";
}

} // namespace
} // namespace tolvane::test
