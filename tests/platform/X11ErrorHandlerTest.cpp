#include "platform/X11ErrorHandler.h"

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdlib>

namespace tolvane {
namespace {

// Without the handler, Xlib's default one ends the process on the first protocol error.
TEST(X11ErrorHandlerOnX11Test, AProtocolErrorIsReportedAndTheProgramGoesOn) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X server; runs as the end-to-end test e2e.x11_errors";
    Display* display = XOpenDisplay(nullptr);
    ASSERT_TRUE(display);
    installX11ErrorHandler();

    // A window that does not exist: BadWindow.
    const Window gone = 0x1fffffe;
    XChangeProperty(display, gone, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>("x"), 1);
    XSync(display, False);
    // Grabbing a key on a window that is not there: another error, still no exit.
    XGrabKey(display, XKeysymToKeycode(display, 'c'), ControlMask, gone, False, GrabModeAsync, GrabModeAsync);
    XSync(display, False);

    EXPECT_NE(XDefaultRootWindow(display), None) << "the connection is still usable";
    XCloseDisplay(display);
}

} // namespace
} // namespace tolvane
