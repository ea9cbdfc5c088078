#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

namespace tolvane {

// Whether a compositing manager draws the desktop, so that translucent windows show their
// transparent parts as transparent. Without one (plain openbox, i3, Xfce with compositing off) the
// X server shows those parts black: rounded windows then need a shape mask.
//
// On X11 a compositing manager owns the selection `_NET_WM_CM_S<screen>`; the watcher follows its
// owner through XFixes, so a compositor that starts or stops while Tolvane runs is noticed at once.
// Away from X11 (the offscreen platform of the widget tests) it answers true until told otherwise.
class Compositing final : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    static Compositing& instance();

    bool isActive() const { return m_active; }
    // Stores the answer and tells the listeners when it changed; the live watcher and tests call it.
    void set(bool active);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    void changed(bool active);

private:
    Compositing();
    bool queryOwner() const;

    bool m_active = true;
    int m_selectionNotifyEvent = -1;
    unsigned long m_selection = 0;
};

} // namespace tolvane
