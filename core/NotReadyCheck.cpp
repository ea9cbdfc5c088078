/*
 * Words the outcome of a readiness check for the screen and for speech. The caller formats the
 * time with timeText first and passes the result to the other methods, which therefore need no
 * locale or zone.
 */
#include "core/NotReadyCheck.h"

namespace tolvane {

namespace {

QString lead(bool repeated) {
    return repeated ? QStringLiteral("Still not ready") : QStringLiteral("Not ready");
}

} // namespace

QString NotReadyCheck::timeText(const QLocale& locale, const QTimeZone& zone) const {
    // Convert before taking time(), which drops the zone: 13:41 UTC has to become 15:41 for a zone
    // two hours ahead.
    return locale.toString(at.toTimeZone(zone).time(), QLocale::ShortFormat);
}

QString NotReadyCheck::statusText(const QString& timeText) const {
    return lead(repeated) + QStringLiteral(" · checked at ") + timeText;
}

QString NotReadyCheck::spokenStatusText(const QString& timeText) const {
    return lead(repeated) + QStringLiteral(", checked at ") + timeText;
}

QString NotReadyCheck::announcement(const QString& timeText) const {
    QString text = spokenStatusText(timeText);
    // Some locales end the time with an abbreviation that brings its own period.
    if (!text.endsWith(u'.')) text += u'.';
    // Joined last, since it is a second sentence and needs the period above in front of it.
    if (!repeated) text += QStringLiteral(" Your system may still be downloading these languages.");
    return text;
}

} // namespace tolvane
