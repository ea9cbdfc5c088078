#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

namespace tolvane {

// Tells whenever the window manager activates another window (_NET_ACTIVE_WINDOW changes). Silent
// without an X display.
class ActiveWindowWatcher : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit ActiveWindowWatcher(QObject* parent = nullptr);
    ~ActiveWindowWatcher() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    void activated(quint32 window);

private:
    quint32 m_root = 0;
    quint32 m_activeAtom = 0;
};

} // namespace tolvane
