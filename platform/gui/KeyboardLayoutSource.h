#pragma once

#include <QString>

#include <memory>
#include <optional>

struct xkb_keymap;

namespace tolvane {

// One keyboard layout of an XKB keymap: which X key code types which character. Shortcuts that
// follow the letters printed on the keys (Ctrl+Shift+X, the synthesised Ctrl+C and Ctrl+V) look
// their keys up here, so they work on Dvorak, AZERTY and the rest.
class KeyboardLayoutSource {
public:
    // The X server's keymap with its active layout, read afresh: milliseconds of requests and
    // file lookups, so callers keep it until XKB reports a change (`CurrentKeyboardLayout`). None
    // without an X keyboard (another platform, or a lost display).
    static std::optional<KeyboardLayoutSource> fromServer();
    // Compiled from XKB rule names, as `setxkbmap -layout LAYOUT -variant VARIANT` would; none when
    // the names do not compile.
    static std::optional<KeyboardLayoutSource> fromNames(const QString& layout, const QString& variant = {});

    // The X key code (8 to 255) of the first key, in ascending order, that types `character` with
    // Ctrl held, compared lower-cased; none when no key does.
    std::optional<quint32> keyCode(QChar character) const;

private:
    KeyboardLayoutSource(std::shared_ptr<xkb_keymap> keymap, quint32 layout);

    std::shared_ptr<xkb_keymap> m_keymap;
    quint32 m_layout;
};

} // namespace tolvane
