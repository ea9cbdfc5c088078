#pragma once

#include "platform/HotKeyGrabber.h"
#include "platform/KeyCombination.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace tolvane {

class UserDefaults;

// A global shortcut's name and the combination it starts with.
struct ShortcutName {
    QString name;
    std::optional<KeyCombination> defaultCombination;
};

// System-wide keyboard shortcuts, kept in the user defaults under "globalShortcut." + the name:
// a JSON text {"carbonKeyCode":8,"carbonModifiers":6144}, false once the user cleared a shortcut
// that has a default (so the default is not written again), or nothing at all.
class GlobalShortcuts final : public QObject {
    Q_OBJECT
public:
    static constexpr auto keyPrefix = "globalShortcut.";

    GlobalShortcuts(UserDefaults& defaults, HotKeyGrabber& grabber);
    ~GlobalShortcuts() override;

    // The application's one instance over the standard defaults and the X server.
    static GlobalShortcuts& shared();

    // Stores the default when nothing is stored under the name yet; leaves a stored value alone.
    void declare(const ShortcutName& name);
    // Grabs the name's stored combination and runs `handler` each time it is released.
    void onRelease(const ShortcutName& name, std::function<void()> handler);
    // Runs `handler` each time the name's grabbed combination is pressed, before its release:
    // time to get ready for what the release does.
    void onPress(const ShortcutName& name, std::function<void()> handler);

    // Nothing when nothing is stored, the shortcut was cleared, or the stored value is unusable.
    std::optional<KeyCombination> storedShortcut(const ShortcutName& name) const;
    // Stores the combination and grabs it in place of the old one, or clears the shortcut. False,
    // with the old shortcut still in place, when the defaults could not be written.
    bool storeShortcut(const ShortcutName& name, const std::optional<KeyCombination>& combination);
    // Whether the name's stored combination is grabbed right now.
    bool isRegistered(const ShortcutName& name) const;
    // Tries again to grab the stored combination of a name that has a handler, in case another
    // program held it and has let it go since. False only while it is still held.
    bool retryRegistration(const ShortcutName& name);

    // A combination released somewhere the desktop grab cannot see, such as inside one of our own
    // menus while it holds the keyboard: runs the handler registered for it, if any.
    void handleRelease(const KeyCombination& combination);

signals:
    // A stored shortcut changed or its grab came or went.
    void shortcutsChanged();

private:
    struct Registration {
        std::function<void()> handler;
        std::function<void()> pressHandler;
        std::optional<KeyCombination> grabbed;
    };

    void regrab(const QString& name);
    void releaseGrab(const QString& name);

    UserDefaults& m_defaults;
    HotKeyGrabber& m_grabber;
    QHash<QString, Registration> m_registrations;
};

} // namespace tolvane
