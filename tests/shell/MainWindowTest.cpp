/*
 * Checks the main window as a user meets it: its size and frame, its position after reopening, and
 * the menus and shortcuts that act on the translation view. Most tests put the fixture's view,
 * with its fake engine and manual clock, into a MainWindow and send real key events to it. The
 * last test builds the view by hand with the live engine and the live clock, and so waits in real
 * time for a translation.
 */
#include "window/TranslationViewFixture.h"

#include "platform/gui/Appearance.h"
#include "shell/MainWindow.h"
#include "window/LiveTranslation.h"
#include "window/NativeWindowControls.h"
#include "window/ResultTextView.h"
#include "window/TargetTranslationSection.h"
#include "window/TranslationHeader.h"
#include "window/TranslationResult.h"
#include "window/design/HoverIconButton.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace tolvane::test {
namespace {

class MainWindowTest : public TranslationViewFixture {
protected:
    MainWindow& makeMainWindow() {
        makeView(false);
        // Gives up the fixture's ownership without deleting anything, so the view can be handed to
        // the MainWindow.
        window.release();
        mainWindow = std::make_unique<MainWindow>(view);
        mainWindow->show();
        // Makes the window active as far as Qt is concerned, since shortcuts and key focus depend
        // on it.
        QApplication::setActiveWindow(mainWindow.get());
        drainEvents();
        return *mainWindow;
    }

    std::unique_ptr<MainWindow> mainWindow;
};

TEST_F(MainWindowTest, IsTheDesignedFramelessWindow) {
    MainWindow& main = makeMainWindow();
    EXPECT_EQ(main.objectName(), "tolvane-main");
    EXPECT_EQ(main.windowTitle(), "Tolvane");
    EXPECT_EQ(main.size(), QSize(728, 366));
    EXPECT_EQ(main.minimumSize(), QSize(640, 320));
    EXPECT_TRUE(main.windowFlags() & Qt::FramelessWindowHint);
}

TEST_F(MainWindowTest, ReopensWhereItWasClosed) {
    MainWindow& main = makeMainWindow();
    main.move(210, 140);
    main.close();
    drainEvents();
    main.move(0, 0); // what a window manager placing it anew would do
    main.show();
    drainEvents();
    // The position is remembered on closing and put back on showing, which overrides the move to
    // 0, 0 made in between.
    EXPECT_EQ(main.pos(), QPoint(210, 140));
}

TEST_F(MainWindowTest, TranslationMenuItemsFollowTheView) {
    MainWindow& main = makeMainWindow();
    TranslationMenu& menu = *main.translationMenu();
    EXPECT_EQ(menu.title(), "Translation");
    // Separators are written as a dash, so one comparison covers the items, their order and the
    // divider.
    QStringList titles;
    for (QAction* action : menu.actions())
        titles << (action->isSeparator() ? "—" : action->text());
    EXPECT_EQ(titles, QStringList({"Swap Languages", "Choose Source Language…", "Choose Target Language…",
                                   "—", "Copy Full Translation"}));
    EXPECT_EQ(menu.swapAction()->shortcut(), QKeySequence("Ctrl+Shift+X"));
    EXPECT_EQ(menu.copyAction()->shortcut(), QKeySequence("Ctrl+Shift+C"));

    EXPECT_TRUE(menu.swapAction()->isEnabled());
    EXPECT_TRUE(menu.chooseSourceAction()->isEnabled());
    EXPECT_FALSE(menu.copyAction()->isEnabled()) << "no translation yet";

    // The 300 ms that follow carry the pasted text through the fake engine, and the finished
    // translation is what enables copying.
    model().editSource("Hello", TranslationInputOrigin::paste, false);
    advance(100ms);
    advance(200ms);
    EXPECT_TRUE(menu.copyAction()->isEnabled());

    // The shortcut reaches the view through the menu's action, hidden bar or not.
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    drainEvents();
    EXPECT_EQ(clipboard.content, translate("Hello"));

    // The last argument marks the text as still being composed. The text is the same "Hello" as
    // before, so the items go off because of the composition, although a translation had been
    // made.
    model().editSource("Hello", TranslationInputOrigin::typing, true); // an input method composes
    drainEvents();
    EXPECT_FALSE(menu.swapAction()->isEnabled());
    EXPECT_FALSE(menu.chooseTargetAction()->isEnabled());
    EXPECT_FALSE(menu.copyAction()->isEnabled());
}

TEST_F(MainWindowTest, CtrlWClosesTheWindowAndCtrlQAsksToQuit) {
    MainWindow& main = makeMainWindow();
    ApplicationMenu& menu = *main.applicationMenu();
    EXPECT_EQ(menu.closeWindowAction()->text(), "Close Window");
    EXPECT_EQ(menu.quitAction()->text(), "Quit Tolvane");
    EXPECT_TRUE(menu.menuAction()->isVisible()) << "quitting is always on offer";
    // Counts requests to quit. Triggering the action does not end the test program, so the same
    // window can be used for Ctrl+W afterwards.
    QSignalSpy quitAsked(menu.quitAction(), &QAction::triggered);

    // From the source editor, as the user is likely to be typing.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : view, Qt::Key_Q,
                    Qt::ControlModifier);
    drainEvents();
    EXPECT_EQ(quitAsked.count(), 1);

    // The key goes to the view when the platform reports no focused widget.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : view, Qt::Key_W,
                    Qt::ControlModifier);
    drainEvents();
    EXPECT_FALSE(main.isVisible());
    // Still one: closing the window must not ask to quit as well.
    EXPECT_EQ(quitAsked.count(), 1);
}

TEST_F(MainWindowTest, AltRevealsTheMenuBarWhereTheDesktopHasNoGlobalMenu) {
    MainWindow& main = makeMainWindow();
    if (main.exportsMenus()) GTEST_SKIP() << "the desktop shows the menus itself";
    EXPECT_FALSE(main.isMenuBarRevealed());
    // Alt pressed and released with no other key in between is what reveals the bar.
    QTest::keyPress(view, Qt::Key_Alt);
    QTest::keyRelease(view, Qt::Key_Alt);
    EXPECT_TRUE(main.isMenuBarRevealed());
    for (const Appearance look : {Appearance::light, Appearance::dark}) {
        CurrentAppearance::instance().set(look);
        drainEvents();
        const QString name = QStringLiteral("%1/main-window-menu-bar-%2.png")
                                 .arg(outputDirectory(), look == Appearance::dark ? "dark" : "light");
        EXPECT_TRUE(main.grab().save(name));
    }
    // The appearance is shared by the whole process, so it is put back for the tests that follow.
    CurrentAppearance::instance().set(Appearance::light);
    const QRect bar = main.menuBar()->geometry();
    // Translates the place of a nested control into the window's coordinates; geometry() would be
    // relative to the control's own parent and could not be compared with the bar.
    const auto placed = [&](QWidget* control) {
        return QRect(control->mapTo(&main, QPoint(0, 0)), control->size());
    };
    for (QWidget* covered :
         {static_cast<QWidget*>(view->windowControls()), static_cast<QWidget*>(view->sidebarToggle()),
          static_cast<QWidget*>(view->header()->star())})
        EXPECT_FALSE(bar.intersects(placed(covered))) << "the bar covers no control";
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_FALSE(main.isMenuBarRevealed());

    // Alt, then Return or Down, opens the first menu that can open.
    for (const auto key : {Qt::Key_Return, Qt::Key_Down}) {
        QTest::keyPress(view, Qt::Key_Alt);
        QTest::keyRelease(view, Qt::Key_Alt);
        // Looked up again in each round, since revealing the bar can move the focus.
        QWidget* focused = QApplication::focusWidget() ? QApplication::focusWidget() : view;
        QTest::keyClick(focused, key);
        drainEvents();
        QAction* first = nullptr; // the first menu that has something to offer
        // Disabled titles are skipped, so the expectation holds whichever menus happen to have
        // nothing to offer.
        for (QAction* title : main.menuBar()->actions())
            if (!first && title->isEnabled()) first = title;
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(main.menuBar()->activeAction(), first);
        ASSERT_NE(first->menu(), nullptr);
        EXPECT_TRUE(first->menu()->isVisible());
        // Closing the menu can leave its title active in the bar. Escape clears that, and hiding
        // the bar gives the next key the same starting point, as Alt would otherwise meet a bar
        // already revealed.
        first->menu()->close();
        drainEvents();
        QTest::keyClick(main.menuBar(), Qt::Key_Escape);
        main.setMenuBarRevealed(false);
    }
}

TEST(MainWindowEngineTest, PastingTranslatesWithApertium) {
    QTemporaryDir directory;
    UserDefaults defaults(directory.filePath(QStringLiteral("defaults.json")));
    // Stored before the view model is made with this memory, so the pair is English to Spanish
    // from the start.
    defaults.set(TranslationPairMemory::rawValue(TranslationPairMemory::Editor::main),
                 QStringLiteral("v2|en|es"));
    TranslationLibrary library(std::make_unique<DefaultsTranslationLibraryStorage>(defaults));
    DiagnosticsStore diagnostics;
    MemoryClipboard clipboard;
    TranslationViewHost host;
    host.clipboard = clipboard.clipboard();
    // Tells the view that no edit comes from the mouse, as no real input event is behind the calls
    // below.
    host.isPointerEvent = [] { return false; };
    auto* view =
        new ContentView(std::make_unique<TranslationViewModel>(
                            TranslationViewModel::Surface::main, library, TranslationPairMemory(defaults),
                            LiveTranslation::dependencies(), std::move(host), diagnostics, Clock::live()),
                        TranslationLanguageCatalog::shared(), LanguageMenuPresenter{});
    MainWindow mainWindow(view);
    mainWindow.show();
    drainEvents();

    view->model().editSource(QStringLiteral("Hello world"), TranslationInputOrigin::paste, false);
    TranslationResult& result = *view->targetSection()->result();
    // Measures real time, because the engine runs outside any manual clock. QTest::qWait() in the
    // loop keeps events flowing, without which the result could not arrive.
    QElapsedTimer waited;
    waited.start();
    // The engine starts its pipeline on first use; give it time, but never hang the suite.
    while (result.currentFace() != TranslationResult::Face::result && waited.elapsed() < 60000)
        QTest::qWait(50);

    // Also tells a result from a wait that ran out after 60 s; in that case the message shows the
    // phase in which the view was left.
    ASSERT_EQ(result.currentFace(), TranslationResult::Face::result)
        << view->model().phase().text().toStdString();
    // Compared with what apertiumCommand() gives for the same text, not with a fixed translation,
    // which could differ between language data.
    EXPECT_EQ(result.finalText()->toPlainText(), test::apertiumCommand(QStringLiteral("Hello world")));
}

} // namespace
} // namespace tolvane::test
