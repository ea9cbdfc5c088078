#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QObject>

namespace tolvane {

// The desktop's light or dark preference, as the XDG desktop portal tells it
// (org.freedesktop.appearance color-scheme): read once when following starts, then kept current
// through the portal's change signal. Without a portal it stays `noPreference`.
class DesktopColorScheme : public QObject {
    Q_OBJECT
public:
    enum class Scheme { noPreference, dark, light };

    // The desktop's scheme over the session bus, following from its first use.
    static DesktopColorScheme& live();

    Scheme scheme() const { return m_scheme; }
    void setScheme(Scheme scheme);

    // Asks the portal without waiting for it and listens to its changes from now on.
    void followPortal(const QDBusConnection& bus);

    // The portal's number (0 no preference, 1 dark, 2 light) inside however many variants it comes.
    static Scheme fromPortalValue(const QVariant& value);

signals:
    void changed();

private slots:
    void onSettingChanged(const QDBusMessage& message);

private:
    Scheme m_scheme = Scheme::noPreference;
};

} // namespace tolvane
