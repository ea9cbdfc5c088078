#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>

#include <functional>

namespace tolvane {

// Tolvane's object on the session bus. Its well-known name makes one instance per user session:
// a second launch finds the name taken and asks the running instance to reopen instead.
class ApplicationBus : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.tolvane.Tolvane")
public:
    static constexpr auto serviceName = "org.tolvane.Tolvane";
    static constexpr auto objectPath = "/org/tolvane/Tolvane";
    static constexpr auto interfaceName = "org.tolvane.Tolvane";

    enum class Claim { claimed, heldByAnotherInstance, noBus };

    explicit ApplicationBus(QDBusConnection bus = QDBusConnection::sessionBus(), QObject* parent = nullptr);

    // Puts the object on the bus, then claims the name, never queueing for it or taking it over.
    Claim claim();
    // Asks the instance that holds the name to reopen its main window; false when it did not answer.
    bool askRunningInstanceToReopen();

    // What a reopen means; installed at start-up.
    std::function<void()> reopen;

public slots:
    void Reopen();

private:
    QDBusConnection m_bus;
};

} // namespace tolvane
