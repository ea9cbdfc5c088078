#pragma once

#include "platform/gui/KeyboardLayoutSource.h"

#include <QAbstractNativeEventFilter>
#include <QHash>

#include <functional>
#include <optional>

namespace tolvane {

// The keyboard layout in effect on the X server, kept between key presses. Reading it costs
// milliseconds (the keymap is fetched and compiled), and the command keys look at it on every
// Ctrl+Shift press, so it is read once and again only after XKB reports a new keymap or another
// active layout; the keys found in it are kept likewise.
class CurrentKeyboardLayout : public QAbstractNativeEventFilter {
public:
    using Read = std::function<std::optional<KeyboardLayoutSource>()>;

    // `read` fetches the layout from the server; tests count its calls.
    explicit CurrentKeyboardLayout(Read read = &KeyboardLayoutSource::fromServer);
    ~CurrentKeyboardLayout() override;
    CurrentKeyboardLayout(const CurrentKeyboardLayout&) = delete;
    CurrentKeyboardLayout& operator=(const CurrentKeyboardLayout&) = delete;

    static CurrentKeyboardLayout& shared();

    // The X key code that types `character` with Ctrl held (`KeyboardLayoutSource::keyCode`); none
    // without an X keyboard or when no key types it.
    std::optional<quint32> keyCode(QChar character);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void forget();

    Read m_read;
    std::optional<KeyboardLayoutSource> m_layout;
    QHash<char16_t, std::optional<quint32>> m_keyCodes;
    // The code of every XKB event on Qt's connection; 0 without X or XKB.
    quint8 m_xkbEvent = 0;
};

} // namespace tolvane
