#pragma once

#include <QString>
#include <Qt>

#include <functional>
#include <optional>

namespace tolvane {

// One key with its modifiers, as the global shortcut keeps it. The key is a position on the
// keyboard (numbered as on the ANSI layout of the design's key code table), not a character, so a
// shortcut stays on the same key when the user switches layouts; the modifiers are kept as bits.
//
// On Linux the design's Command and Control are both Ctrl, and Option is Alt. A stored Command bit
// therefore grabs and reads as Ctrl; new combinations are recorded with the Control bit.
struct KeyCombination {
    static constexpr int command = 0x0100;
    static constexpr int shift = 0x0200;
    static constexpr int option = 0x0800;
    static constexpr int control = 0x1000;
    static constexpr int function = 0x20000;
    static constexpr int allModifiers = command | shift | option | control | function;

    int keyCode = 0;
    int modifiers = 0;

    bool operator==(const KeyCombination&) const = default;

    // From a key code and the modifiers Qt reports: Ctrl, Alt and Shift count; Meta (Super) has no
    // place among the five modifiers and is left out.
    static KeyCombination fromQtModifiers(int keyCode, Qt::KeyboardModifiers qtModifiers);
    // The key under an X11 key code (evdev numbering + 8), with Qt's modifiers; nothing for a key
    // the table does not know.
    static std::optional<KeyCombination> fromX11(quint32 x11KeyCode, Qt::KeyboardModifiers qtModifiers);

    // The X11 key code of `keyCode`; nothing for a key code outside the table.
    std::optional<quint32> x11KeyCode() const;
    // Known key and no modifier bits beyond the five: anything else from storage is ignored.
    bool isValid() const;

    // "Ctrl+Alt+C": modifiers in the order Ctrl, Alt, Shift, Fn, then the key's name, or for a
    // character key what the current keyboard layout types on it, in capitals (U+FFFD when it
    // types nothing usable).
    QString displayText() const;
    // The same with the layout given: `layoutCharacter` answers the character an X11 key code types
    // without modifiers, or nothing.
    QString
    displayText(const std::function<std::optional<QString>(quint32 x11KeyCode)>& layoutCharacter) const;
};

// The character the current X keyboard layout types on an X11 key code without modifiers, taken
// from the first ASCII-capable layout (the current one when it is); nothing without a display.
std::optional<QString> currentLayoutCharacter(quint32 x11KeyCode);

} // namespace tolvane
