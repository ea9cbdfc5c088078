#include "platform/gui/LiveAnnouncer.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QCoreApplication>
#include <QList>
#include <QPointer>

namespace tolvane {

namespace {

// One spoken message. Each message gets its own object, so a screen reader that reads the text a
// moment after the event still reads the message the event was for.
class SpokenMessage final : public QObject {
public:
    explicit SpokenMessage(QString text) : m_text(std::move(text)) {
        setObjectName(QStringLiteral("tolvaneAnnouncement"));
    }
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

// What screen readers see of a message: a notification of the application that has just appeared.
// Orca speaks a notification when it shows; it ignores name changes of labels and Qt has no
// announcement event on Linux.
class AccessibleSpokenMessage final : public QAccessibleObject {
public:
    explicit AccessibleSpokenMessage(SpokenMessage* announcement) : QAccessibleObject(announcement) {}

    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(qApp); }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name ? announcement()->text() : QString();
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }

private:
    SpokenMessage* announcement() const { return static_cast<SpokenMessage*>(object()); }
};

QAccessibleInterface* announcementFactory(const QString&, QObject* object) {
    if (auto* announcement = dynamic_cast<SpokenMessage*>(object)) return new AccessibleSpokenMessage(announcement);
    return nullptr;
}

// Messages stay readable for a while after they were spoken; older ones go.
constexpr qsizetype keptAnnouncements = 8;

} // namespace

Announcer liveAnnouncer() {
    return Announcer{[](const QString& text, int) {
        if (!qApp || text.isEmpty()) return;
        static const bool installed = [] {
            // Only once the application exists: the factories Qt installs with it would answer first.
            QAccessible::installFactory(announcementFactory);
            return true;
        }();
        Q_UNUSED(installed);
        static QList<QPointer<SpokenMessage>> kept;
        auto* announcement = new SpokenMessage(text);
        kept.append(announcement);
        while (kept.size() > keptAnnouncements) {
            if (SpokenMessage* old = kept.takeFirst()) old->deleteLater();
        }
        QAccessibleEvent shown(announcement, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }};
}

} // namespace tolvane
