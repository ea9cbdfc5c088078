/*
 * Drives real top-level widgets on a live X server and checks what DesktopWindows reports or
 * changes about them by window ID: gone or not, owning process, active window, stacking order and
 * taskbar hints. The fixture skips every test on a platform other than xcb, and its showWindow
 * hands out an ID once the window has been exposed and is no longer reported gone, or once those
 * waits have failed the test. The window manager acts on requests in its own time, so checks that
 * follow a request poll for up to five seconds instead of looking once.
 */
#include "platform/gui/DesktopWindows.h"

#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

// Last: Xlib defines macros (None, Bool, Status) that clash with names in the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

using namespace tolvane;

namespace {

bool onX11() {
    return QGuiApplication::platformName() == QStringLiteral("xcb");
}

// The window's _NET_WM_STATE as the X server holds it, read over a connection of the test's own.
QStringList netWmState(quint32 window) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return {};
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    QStringList names;
    // The length of 64 counts 32-bit units, so at most 64 atoms are read. Success alone does not
    // mean the property is there, so the data pointer is tested as well; a missing property gives
    // an empty list.
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_STATE", False), 0, 64, False,
                           XA_ATOM, &type, &format, &count, &after, &data) == Success &&
        data) {
        // Xlib returns 32-bit property items as an array of longs, the size of an Atom, so the
        // cast also holds where long has 64 bits.
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count; ++i) {
            char* name = XGetAtomName(display, atoms[i]);
            names << QString::fromLatin1(name);
            XFree(name);
        }
        XFree(data);
    }
    XCloseDisplay(display);
    return names;
}

class DesktopWindowsOnX11Test : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so the bodies can open X windows
        // without checking again.
        if (!onX11()) GTEST_SKIP() << "needs an X server and a window manager; runs as e2e.desktop_windows";
    }

    quint32 showWindow(QWidget& window) {
        window.resize(200, 100);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        const auto id = quint32(window.winId());
        // Managed once the window manager has put its state on it.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !DesktopWindows::isGone(id, 0); }, 5000));
        return id;
    }
};

TEST_F(DesktopWindowsOnX11Test, AWindowIsGoneOnceWithdrawnOrDestroyedOrItsProcessEnded) {
    const qint64 self = QCoreApplication::applicationPid();

    auto window = std::make_unique<QWidget>();
    const quint32 id = showWindow(*window);
    EXPECT_FALSE(DesktopWindows::isGone(id, self));
    EXPECT_EQ(DesktopWindows::processOf(id), self);

    QProcess child;
    child.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(child.waitForStarted());
    const qint64 childProcess = child.processId();
    // The window is still shown and the child does not own it; the second argument is a separate
    // condition, so the same ID turns to gone when that process ends.
    EXPECT_FALSE(DesktopWindows::isGone(id, childProcess));
    child.kill();
    // A killed child keeps its process ID until its parent has waited for it, so the check below
    // comes after this wait.
    ASSERT_TRUE(child.waitForFinished());
    EXPECT_TRUE(DesktopWindows::isGone(id, childProcess)) << "its process has ended";

    window->hide();
    EXPECT_TRUE(QTest::qWaitFor([&] { return DesktopWindows::isGone(id, self); }, 5000)) << "withdrawn";
    window.reset();
    QTest::qWait(0);
    EXPECT_TRUE(DesktopWindows::isGone(id, self)) << "destroyed";
    // Window ID 0 counts as gone even though the process is alive.
    EXPECT_TRUE(DesktopWindows::isGone(0, self));
}

TEST_F(DesktopWindowsOnX11Test, ActivatingMakesTheWindowTheActiveOne) {
    QWidget first, second;
    const quint32 firstId = showWindow(first);
    const quint32 secondId = showWindow(second);
    DesktopWindows::activate(firstId);
    EXPECT_TRUE(QTest::qWaitFor([&] { return DesktopWindows::activeWindow() == firstId; }, 5000));
    DesktopWindows::activate(secondId);
    EXPECT_TRUE(QTest::qWaitFor([&] { return DesktopWindows::activeWindow() == secondId; }, 5000));
    const QList<quint32> stacking = DesktopWindows::stackingOrder();
    // The order runs from bottom to top: with the first window at index 0 and the second at 1, 0 <
    // 1 holds.
    EXPECT_LT(stacking.indexOf(firstId), stacking.indexOf(secondId)) << "the active one is on top";
}

TEST_F(DesktopWindowsOnX11Test, TheTaskbarStateIsSetBeforeAndAfterMapping) {
    QWidget window;
    // Asking for the ID creates the native window. Before that windowHandle() is null, and the
    // state could not be set ahead of show().
    window.winId();
    DesktopWindows::setSkipsTaskbar(window.windowHandle(), true);
    const quint32 id = showWindow(window);
    const auto skips = [&] {
        const QStringList state = netWmState(id);
        return state.contains("_NET_WM_STATE_SKIP_TASKBAR") && state.contains("_NET_WM_STATE_SKIP_PAGER");
    };
    EXPECT_TRUE(skips()) << netWmState(id).join(' ').toStdString();

    DesktopWindows::setSkipsTaskbar(window.windowHandle(), false);
    // The window is mapped now, so the window manager has to carry out the change and the result
    // is polled for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !skips(); }, 5000)) << netWmState(id).join(' ').toStdString();
    DesktopWindows::setSkipsTaskbar(window.windowHandle(), true);
    EXPECT_TRUE(QTest::qWaitFor(skips, 5000)) << netWmState(id).join(' ').toStdString();
}

} // namespace
