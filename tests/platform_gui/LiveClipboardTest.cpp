#include "platform/gui/LiveClipboard.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

#include <iostream>

// Last: Xlib defines macros (None, Bool, Status) that clash with names in the headers above.
#include <X11/Xlib.h>

using namespace tolvane;

namespace {

TEST(LiveClipboardTest, AWriteIsConfirmedByReadingItBack) {
    Clipboard clipboard = liveClipboard();
    EXPECT_TRUE(clipboard.writeText(QStringLiteral("Hola, mundo\n")));
    EXPECT_EQ(clipboard.readText(), QStringLiteral("Hola, mundo\n"));
}

TEST(LiveClipboardTest, AClipboardWithoutTextReadsAsNothing) {
    auto* image = new QMimeData;
    image->setData(QStringLiteral("image/png"), QByteArray("\x89PNG", 4));
    QGuiApplication::clipboard()->setMimeData(image);
    EXPECT_EQ(liveClipboard().readText(), std::nullopt);
}

// Another X client owns the clipboard and never answers a request for its contents, like a hung
// program or one slowly serving a huge image. Asking it anything would wait out Qt's five-second
// time-out; a copy must not ask.
TEST(LiveClipboardOnX11Test, ACopyDoesNotWaitForTheCurrentOwner) {
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        GTEST_SKIP() << "needs an X server; runs as the end-to-end test e2e.clipboard";
    Display* display = XOpenDisplay(nullptr);
    ASSERT_TRUE(display);
    const Window owner = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    const Atom clipboardAtom = XInternAtom(display, "CLIPBOARD", False);
    XSetSelectionOwner(display, clipboardAtom, owner, CurrentTime);
    XSync(display, False);
    ASSERT_EQ(XGetSelectionOwner(display, clipboardAtom), owner);

    QElapsedTimer timer;
    timer.start();
    EXPECT_TRUE(liveClipboard().writeText(QStringLiteral("Hola, mundo")));
    const qint64 elapsed = timer.elapsed();
    // Far below the time-out, far above a copy that asks nothing (a few milliseconds).
    EXPECT_LT(elapsed, 1000);
    std::cout << "copy over an owner that never answers: " << elapsed << " ms\n";
    EXPECT_NE(XGetSelectionOwner(display, clipboardAtom), owner);
    XCloseDisplay(display);
}

} // namespace
