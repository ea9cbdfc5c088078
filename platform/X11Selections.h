#pragma once

#include "platform/Clock.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>

#include <QCoroTask>

#include <memory>
#include <optional>

namespace tolvane {

// Reads X selections (CLIPBOARD, PRIMARY) without blocking: each conversion is asked over a
// connection of our own and awaited on the event loop, within a time bound. An owner that never
// answers costs the bound, never a frozen interface. Large transfers (INCR) are read chunk by chunk.
class X11Selections final : public QObject {
    Q_OBJECT
public:
    explicit X11Selections(Clock& clock = Clock::live());
    ~X11Selections() override;

    static X11Selections& shared();

    // The window that owns the selection; 0 when nobody does or there is no display.
    quint32 owner(const QByteArray& selection) const;
    // Whether two windows were made by the same X client, such as an application's main window
    // and the hidden window its toolkit owns selections with.
    bool sameClient(quint32 window, quint32 other) const;

    // The target names the owner offers; nothing when it does not answer within `bound`.
    QCoro::Task<std::optional<QList<QByteArray>>> targets(QByteArray selection, Duration bound);
    // The selection's bytes for one target; nothing when it is refused or not answered in `bound`.
    QCoro::Task<std::optional<QByteArray>> read(QByteArray selection, QByteArray target, Duration bound);

private:
    struct Connection;
    struct Transfer;

    quint32 atom(const QByteArray& name) const;
    QByteArray atomName(quint32 atom) const;
    QCoro::Task<std::optional<std::pair<quint32, QByteArray>>> convert(QByteArray selection, QByteArray target,
                                                                       Duration bound);
    void readEvents();
    void finish(Transfer& transfer, std::optional<std::pair<quint32, QByteArray>> result);

    Clock& m_clock;
    std::unique_ptr<Connection> m_connection;
    QHash<quint32, std::shared_ptr<Transfer>> m_transfers; // by the property each one arrives in
    quint32 m_nextProperty = 0;
};

} // namespace tolvane
