/*
 * Replaces Xlib's process-wide error handler with one that logs the error's text, code, request
 * and resource id as a warning and then returns to the program.
 */
#include "platform/X11ErrorHandler.h"

#include <QDebug>

#include <X11/Xlib.h>

namespace tolvane {

namespace {

int reportAndGoOn(Display* display, XErrorEvent* error) {
    char description[256] = {};
    XGetErrorText(display, error->error_code, description, sizeof description);
    qWarning("X error %d (%s) on request %d.%d for resource 0x%lx", int(error->error_code), description,
             int(error->request_code), int(error->minor_code), error->resourceid);
    // Xlib ignores this value.
    return 0;
}

} // namespace

void installX11ErrorHandler() {
    XSetErrorHandler(&reportAndGoOn);
}

} // namespace tolvane
