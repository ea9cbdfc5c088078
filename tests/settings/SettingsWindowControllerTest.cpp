/*
 * Checks the settings window controller against a faked environment, then three static helpers on
 * their own: window placement, closing keys and the saved frame. The fixture's members are the
 * fake world, read through lambdas, so a test changes a member and the controller's next call sees
 * it. Time and desktop number move only when a test moves them. A typical test calls show(),
 * changes the world, calls show() again or closes the window, then compares window pointers,
 * counters and the remembered application.
 */
#include "platform/UserDefaults.h"
#include "settings/frame/SettingsContent.h"
#include "settings/window/SettingsWindow.h"
#include "settings/window/SettingsWindowController.h"

#include "support/TestSupport.h"

#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tolvane;
using namespace std::chrono_literals;
using Area = SettingsWindowController::ScreenArea;

namespace {

class SettingsWindowControllerTest : public ::testing::Test {
protected:
    SettingsWindowControllerTest() : defaults(directory.filePath(QStringLiteral("defaults.json"))), controller(fake()) {
        // Content is null when there is nothing to carry over, and a label then takes its place.
        // The counter tells a rebuilt window from a reused one.
        controller.makeWindow = [this](QWidget* content) {
            ++built;
            return new SettingsWindow(content ? content : new QLabel(QStringLiteral("content")), defaults);
        };
        controller.beforeShowing = [this] { ++quickPanelClosed; };
    }

    // A destructor's body runs before the members are destroyed, so the window goes while the
    // defaults it was given still exist.
    ~SettingsWindowControllerTest() override { delete controller.window(); }

    // Runs in the constructor's initializer list, before the controller exists. The lambdas
    // capture only the fixture and read its members when called, so a second controller built from
    // another call shares the same world and counters.
    SettingsWindowController::Environment fake() {
        SettingsWindowController::Environment environment;
        environment.isApplicationActive = [this] { return active; };
        environment.activateApplication = [this](QWidget*) { ++activations; };
        environment.frontmostOtherApplication = [this] { return frontmost; };
        environment.returnFocus = [this](const RunningApplication& window) { returnedTo.append(window); };
        environment.isOnActiveSpace = [this](QWidget*) { return onActiveSpace; };
        environment.activeSpace = [this] { return space; };
        environment.now = [this] { return now; };
        return environment;
    }

    QTemporaryDir directory;
    UserDefaults defaults;
    // While this is true, show() remembers no application to return to, even when frontmost is
    // set.
    bool active = true;
    std::optional<RunningApplication> frontmost;
    QList<RunningApplication> returnedTo;
    bool onActiveSpace = true;
    qint64 space = 0;
    std::chrono::steady_clock::time_point now{};
    int activations = 0;
    int built = 0;
    int quickPanelClosed = 0;
    // Declared last, so that it is built after the members its environment reads and destroyed
    // before them.
    SettingsWindowController controller;
};

const RunningApplication editor{0x400001, 4242};

} // namespace

TEST_F(SettingsWindowControllerTest, ShowingTwiceWhileActiveKeepsOneWindow) {
    controller.show();
    SettingsWindow* first = controller.window();
    controller.show();
    EXPECT_EQ(controller.window(), first);
    EXPECT_EQ(built, 1);
    EXPECT_TRUE(first->isVisible());
    // Reusing the window skips only the building: each show() still activates the application and
    // closes the quick panel.
    EXPECT_EQ(activations, 2);
    EXPECT_EQ(quickPanelClosed, 2);
    EXPECT_FALSE(controller.returnApplication());
}

TEST_F(SettingsWindowControllerTest, OpenedFromTheBackgroundItHandsTheFocusBackWhenItCloses) {
    // Both values must be in place before show(), which is when the way back is recorded.
    active = false;
    frontmost = editor;
    controller.show();
    EXPECT_EQ(controller.returnApplication(), editor);

    active = true; // the settings have the focus now
    controller.window()->close();
    EXPECT_EQ(returnedTo, QList<RunningApplication>{editor});
    // Handing the focus back uses the way back up.
    EXPECT_FALSE(controller.returnApplication());
}

TEST_F(SettingsWindowControllerTest, OpenedAgainFromTolvaneTheWindowStaysAndForgetsTheWayBack) {
    active = false;
    frontmost = editor;
    controller.show();
    SettingsWindow* shown = controller.window();

    active = true;
    // The frontmost application is still the editor here, so it is the active state alone that
    // clears the way back.
    controller.show();
    EXPECT_EQ(controller.window(), shown);
    EXPECT_FALSE(controller.returnApplication());
}

TEST_F(SettingsWindowControllerTest, AClosedWindowIsRebuiltAroundTheSameContentAndFrame) {
    controller.show();
    QWidget* content = controller.window()->content();
    controller.window()->move(120, 80);
    // Read back instead of assuming (120, 80), so that the test compares the two windows with each
    // other.
    const QPoint place = controller.window()->pos();
    controller.window()->close();
    // The second build receives the first window's content, which therefore has to outlive the
    // closing of that window.
    controller.show();
    EXPECT_EQ(built, 2);
    EXPECT_EQ(controller.window()->content(), content);
    EXPECT_EQ(controller.window()->pos(), place);
}

TEST_F(SettingsWindowControllerTest, AWindowOnAnotherDesktopIsReusedOnlyRightAfterAShowWithoutADesktopChange) {
    // The limit is exclusive: 1.9 s after a show the window is still reused, at exactly 2 s it is
    // not. The last case stays well inside the limit at 100 ms, so only the desktop number going
    // from 0 to 1 can explain the new window.
    const struct {
        const char* name;
        std::chrono::milliseconds later;
        qint64 spaceThen;
        bool reused;
    } cases[] = {
        {"1.9 s later", 1900ms, 0, true},
        {"2 s later", 2000ms, 0, false},
        {"after a desktop change", 100ms, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        space = 0;
        controller.show();
        SettingsWindow* shown = controller.window();
        // Set after the first show(), so that the second has to decide by elapsed time and desktop
        // number.
        onActiveSpace = false;
        now += c.later;
        space = c.spaceThen;
        controller.show();
        EXPECT_EQ(controller.window() == shown, c.reused);
        onActiveSpace = true;
        now += 10s;
    }
}

TEST_F(SettingsWindowControllerTest, AWindowShowingASheetIsAlwaysReused) {
    controller.show();
    SettingsWindow* shown = controller.window();
    // The sheet is a plain child of the content, marked by its object name.
    auto* sheet = new QWidget(shown->content());
    sheet->setObjectName(QString::fromLatin1(SettingsContent::sheetName));
    sheet->show();
    shown->hide();
    // At the second show() the window is hidden and the application inactive, and still the same
    // window comes back.
    active = false;
    controller.show();
    EXPECT_EQ(controller.window(), shown);
}

TEST_F(SettingsWindowControllerTest, GoingOnToTheMainWindowCancelsTheWayBackButTheQuickPanelDoesNot) {
    active = false;
    frontmost = editor;
    controller.show();
    controller.windowBecameKey(controller.window());

    // Neither widget is ever shown: the controller is told directly which one became key. The
    // Qt::Tool flag is what sets this one apart from the main window below.
    QWidget quickPanel(nullptr, Qt::Tool);
    controller.windowBecameKey(&quickPanel);
    EXPECT_EQ(controller.returnApplication(), editor);

    QWidget mainWindow;
    controller.windowBecameKey(&mainWindow);
    EXPECT_FALSE(controller.returnApplication());
}

TEST_F(SettingsWindowControllerTest, WithoutAFactoryShowingOnlyClosesTheQuickPanel) {
    // This controller gets no makeWindow. The fixture's own controller is never shown here, so the
    // counters hold only what this one did.
    SettingsWindowController bare(fake());
    bare.beforeShowing = [this] { ++quickPanelClosed; };
    bare.show();
    EXPECT_EQ(quickPanelClosed, 1);
    EXPECT_FALSE(bare.window());
    EXPECT_EQ(activations, 0);
}

TEST(SettingsWindowPlacementTest, RecentresOnlyAWindowWhoseMidpointIsOffItsScreen) {
    // Each area is a screen's full rectangle, then the part a window is centred in. On the left
    // screen a 720 by 520 window lands at x = (1920 - 720) / 2 = 600 and y = 32 + 524 - 260 = 296.
    const Area left{{0, 0, 1920, 1080}, {0, 32, 1920, 1048}};
    const Area right{{1920, 0, 1280, 1024}, {1920, 0, 1280, 1001}};
    const QRect window(100, 100, 720, 520);
    // A frame stays put when its midpoint is on the given screen or, with none given, on some
    // screen. Otherwise it is centred on the given screen, or else on the primary one, keeping its
    // size. With no screen at all it is returned unchanged.
    const struct {
        const char* name;
        QRect frame;
        std::optional<Area> given;
        QList<Area> screens;
        std::optional<Area> primary;
        QRect placed;
    } cases[] = {
        {"on the given screen", window, left, {left, right}, left, window},
        // 500.5 - 520 / 2 = 240.5: the half goes away from zero.
        {"on another screen than the given one", window, right, {left, right}, left, {2200, 241, 720, 520}},
        {"given the other screen", {2000, 100, 720, 520}, left, {left, right}, left, {600, 296, 720, 520}},
        {"on some screen, none given", {2000, 100, 720, 520}, std::nullopt, {left, right}, left, {2000, 100, 720, 520}},
        {"off every screen", {5000, 100, 720, 520}, std::nullopt, {left, right}, left, {600, 296, 720, 520}},
        {"no screens at all", {5000, 100, 720, 520}, std::nullopt, {}, std::nullopt, {5000, 100, 720, 520}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SettingsWindowController::placed(c.frame, c.given, c.screens, c.primary), c.placed);
    }
}

TEST(SettingsWindowKeysTest, EscapeAndCtrlWCloseTheWindow) {
    // Ctrl+W has to be exact, apart from the keypad flag, which is ignored: adding Shift or Alt
    // stops it from closing the window.
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        bool closes;
    } cases[] = {
        {Qt::Key_Escape, Qt::NoModifier, true},
        {Qt::Key_W, Qt::ControlModifier, true},
        {Qt::Key_W, Qt::ControlModifier | Qt::KeypadModifier, true},
        {Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier, false},
        {Qt::Key_W, Qt::ControlModifier | Qt::AltModifier, false},
        {Qt::Key_W, Qt::NoModifier, false},
        {Qt::Key_Q, Qt::ControlModifier, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SettingsWindow::closesWindow(c.key, c.modifiers), c.closes) << c.key << " " << c.modifiers.toInt();
}

TEST(SettingsWindowFrameTest, KeepsItsFrameUnderItsNameAndIgnoresAnythingElseStoredThere) {
    QTemporaryDir directory;
    UserDefaults defaults(directory.filePath(QStringLiteral("defaults.json")));
    EXPECT_FALSE(SettingsWindow::savedFrame(defaults));
    // Empty text, too few numbers, words and a zero width all count as no saved frame.
    for (const char* broken : {"", "1 2 3", "a b c d", "10 20 0 520"}) {
        defaults.set(SettingsWindow::frameKey, QString::fromLatin1(broken));
        EXPECT_FALSE(SettingsWindow::savedFrame(defaults)) << broken;
    }
    {
        SettingsWindow window(new QLabel(QStringLiteral("content")), defaults);
        window.show();
        window.move(140, 90);
        window.close();
        // The saved rectangle pairs the window's position with its own size.
        EXPECT_EQ(SettingsWindow::savedFrame(defaults), QRect(QPoint(140, 90), window.size()));
    }
}
