/*
 * Opens one Xlib connection and uses it to ask XKB for the modifier state and to inject key events
 * through XTEST. modifiersHeld() needs only the display, while posting depends on the extension
 * the constructor looked for.
 */
#include "platform/XTestKeyboard.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace tolvane {

struct XTestKeyboard::Display {
    ::Display* x = nullptr;
    bool xtest = false;

    ~Display() {
        if (x) XCloseDisplay(x);
    }
};

XTestKeyboard::XTestKeyboard() : m_display(std::make_unique<Display>()) {
    m_display->x = XOpenDisplay(nullptr);
    if (!m_display->x) return;
    int event = 0, error = 0, major = 0, minor = 0;
    m_display->xtest = XTestQueryExtension(m_display->x, &event, &error, &major, &minor);
}

XTestKeyboard::~XTestKeyboard() = default;

XTestKeyboard& XTestKeyboard::shared() {
    static auto* keyboard = new XTestKeyboard;
    return *keyboard;
}

bool XTestKeyboard::canPostKeys() const {
    return m_display->xtest;
}

bool XTestKeyboard::modifiersHeld() const {
    if (!m_display->x) return false;
    XkbStateRec state{};
    if (XkbGetState(m_display->x, XkbUseCoreKbd, &state) != Success) return false;
    // base_mods holds the modifiers physically down, without latched or locked ones.
    return state.base_mods & (ShiftMask | ControlMask | Mod1Mask | Mod4Mask);
}

void XTestKeyboard::postControlKey(quint32 x11KeyCode) const {
    ::Display* x = m_display->x;
    // xtest is true only when the display opened, so this covers a null x too.
    if (!m_display->xtest) return;
    const KeyCode control = XKeysymToKeycode(x, XK_Control_L);
    // Control goes down first and up last, so the key arrives with it held.
    XTestFakeKeyEvent(x, control, True, CurrentTime);
    XTestFakeKeyEvent(x, KeyCode(x11KeyCode), True, CurrentTime);
    XTestFakeKeyEvent(x, KeyCode(x11KeyCode), False, CurrentTime);
    XTestFakeKeyEvent(x, control, False, CurrentTime);
    XFlush(x);
}

} // namespace tolvane
