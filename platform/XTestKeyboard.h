#pragma once

#include <QtGlobal>

#include <memory>

namespace tolvane {

// Keys posted as if typed, through the X server's XTEST extension, and the state of the real
// modifier keys. Without a display or without XTEST nothing is posted.
class XTestKeyboard {
public:
    XTestKeyboard();
    ~XTestKeyboard();
    XTestKeyboard(const XTestKeyboard&) = delete;
    XTestKeyboard& operator=(const XTestKeyboard&) = delete;

    static XTestKeyboard& shared();

    // Whether keys can be posted at all: the server offers XTEST.
    bool canPostKeys() const;
    // Shift, Ctrl, Alt or Super is down right now (CapsLock and NumLock do not count).
    bool modifiersHeld() const;
    // Ctrl plus the key with that X key code, pressed and released.
    void postControlKey(quint32 x11KeyCode) const;

private:
    struct Display;
    std::unique_ptr<Display> m_display;
};

} // namespace tolvane
