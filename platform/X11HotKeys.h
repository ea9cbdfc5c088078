#pragma once

#include "platform/HotKeyGrabber.h"

#include <QList>
#include <QObject>

#include <memory>

namespace tolvane {

// Global shortcuts as passive key grabs on the X root window, over a connection of their own so
// they work whatever the GUI toolkit does with its own.
//
// Each combination is grabbed four times, with and without NumLock and CapsLock, since X matches
// modifiers exactly and either lock would otherwise switch the shortcut off. Grabs are checked
// requests: a combination another client holds is refused, not a crash. Auto-repeat is made
// detectable, so holding the keys down gives one release at the end. A keymap change (another
// layout, another modifier mapping) grabs everything again.
class X11HotKeys final : public QObject, public HotKeyGrabber {
    Q_OBJECT
public:
    X11HotKeys();
    ~X11HotKeys() override;

    static X11HotKeys& shared();

    bool grab(const KeyCombination& combination) override;
    void ungrab(const KeyCombination& combination) override;
    bool isGrabbed(const KeyCombination& combination) const override;

private:
    struct Grab {
        KeyCombination combination;
        bool held = false;
    };
    struct Connection;

    bool grabOnServer(const KeyCombination& combination);
    void ungrabOnServer(const KeyCombination& combination);
    void readEvents();
    void keymapChanged();

    std::unique_ptr<Connection> m_connection;
    QList<Grab> m_grabs;
    // The combination whose press the grab caught; its key's release fires it.
    std::optional<KeyCombination> m_pressed;
};

} // namespace tolvane
