#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTimeZone>

namespace tolvane {

// When a preparation or a check the user asked for last found the languages still not ready.
struct NotReadyCheck {
    bool repeated = false; // the user asked to check again
    QDateTime at;

    // The time of the check, hours and minutes as `locale` writes them, in `zone`.
    QString timeText(const QLocale& locale, const QTimeZone& zone) const;

    // "Not ready · checked at 3:41 PM"
    QString statusText(const QString& timeText) const;
    // "Not ready, checked at 3:41 PM"
    QString spokenStatusText(const QString& timeText) const;
    // The spoken text as a sentence; after a preparation, with why it may not be ready yet.
    QString announcement(const QString& timeText) const;

    bool operator==(const NotReadyCheck&) const = default;
};

} // namespace tolvane
