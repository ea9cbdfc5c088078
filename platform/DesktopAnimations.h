#pragma once

#include <QDBusConnection>
#include <QDBusVariant>
#include <QObject>

namespace tolvane {

// Whether the desktop asks for less motion: GNOME's animation switch
// (org.gnome.desktop.interface enable-animations), as the XDG desktop portal's settings tell it.
// Read once when following starts, then kept current through the portal's change signal. Where
// nothing answers, motion is not reduced.
class DesktopAnimations : public QObject {
    Q_OBJECT
public:
    // The desktop's switch over the session bus, following from its first use.
    static DesktopAnimations& live();

    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool reduce);

    // Asks the portal without waiting for it and listens to its changes from now on.
    void followPortal(const QDBusConnection& bus);

    // Reduced exactly when the portal's value, inside however many variants it comes, is a
    // boolean false; anything else leaves motion on.
    static bool reducesMotion(const QVariant& portalValue);

signals:
    void changed();

private slots:
    void onSettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    bool m_reduceMotion = false;
};

} // namespace tolvane
