/*
 * Records recent translation outcomes in memory and formats them for the diagnostics report.
 * Recording passes both language identifiers through a strict check before storing them, so an
 * event line can print them unchanged. Text that fails a check is replaced whole by "unknown" and
 * never trimmed or repaired. The outcome table serves both directions, from value to name and
 * back.
 */
#include "core/Diagnostics.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tolvane {

namespace {

constexpr qsizetype kLongestSafeText = 80;
constexpr qsizetype kLongestLanguageTag = 35;
// The end of the year 9999: later (and as early) times cannot be written in the report's format.
constexpr qint64 kLatestPrintableSeconds = 253402300799;

// Compares ranges directly because QChar::isLetter would also accept letters outside ASCII, which
// would break the byte counts below.
bool isAsciiLetter(QChar c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}
bool isAsciiLetterOrDigit(QChar c) {
    return isAsciiLetter(c) || (c >= u'0' && c <= u'9');
}
bool isSafeCharacter(QChar c) {
    return isAsciiLetterOrDigit(c) || c == u'.' || c == u'_' || c == u'-';
}

// Every outcome needs an entry here: rawValue treats a missing one as unreachable, which is
// undefined behaviour.
constexpr std::array kOutcomes = {
    std::pair{DiagnosticOutcome::translationSucceeded, "translationSucceeded"},
    std::pair{DiagnosticOutcome::translationFailed, "translationFailed"},
    std::pair{DiagnosticOutcome::translationCancelled, "translationCancelled"},
    std::pair{DiagnosticOutcome::needsPreparation, "needsPreparation"},
    std::pair{DiagnosticOutcome::unsupportedPair, "unsupportedPair"},
    std::pair{DiagnosticOutcome::availabilityUnknown, "availabilityUnknown"},
    std::pair{DiagnosticOutcome::clipboardNoText, "clipboardNoText"},
    std::pair{DiagnosticOutcome::resultCopyFailed, "resultCopyFailed"},
};

} // namespace

QString rawValue(DiagnosticSurface surface) {
    return surface == DiagnosticSurface::quick ? QStringLiteral("quick") : QStringLiteral("main");
}

QString rawValue(DiagnosticOutcome outcome) {
    for (const auto& [candidate, name] : kOutcomes) {
        if (candidate == outcome) return QString::fromLatin1(name);
    }
    Q_UNREACHABLE();
}

std::optional<DiagnosticOutcome> diagnosticOutcomeFromRawValue(const QString& text) {
    for (const auto& [outcome, name] : kOutcomes) {
        if (text == QLatin1String(name)) return outcome;
    }
    return std::nullopt;
}

QString diagnosticTimeText(const QDateTime& time) {
    // The bound itself is excluded, so 253402300798 is the last second printed. A far negative
    // time can pass this test and is caught by the empty-text check below.
    if (!time.isValid() || std::llabs(time.toSecsSinceEpoch()) >= kLatestPrintableSeconds)
        return QStringLiteral("unknown");
    // Converting to UTC first makes the text end in Z whatever zone the time came in.
    const QString text = time.toUTC().toString(Qt::ISODate);
    // Qt writes no years before 0; such a time is as unprintable as one after 9999.
    return text.isEmpty() ? QStringLiteral("unknown") : text;
}

QString DiagnosticEvent::reportLine() const {
    QString line = diagnosticTimeText(time) + QStringLiteral(" | ") + rawValue(surface) +
                   QStringLiteral(" | ") + source + QStringLiteral(" → ") + target + QStringLiteral(" | ") +
                   rawValue(outcome);
    if (failure) line += QStringLiteral(" | ") + failure->domain + u' ' + QString::number(failure->code);
    return line;
}

DiagnosticsStore& DiagnosticsStore::shared() {
    static DiagnosticsStore store;
    return store;
}

void DiagnosticsStore::record(DiagnosticSurface surface, const QString& source, const QString& target,
                              DiagnosticOutcome outcome, std::optional<TranslationFailureCode> failure) {
    // A code passed with any other outcome is dropped, so reportLine can print a failure whenever
    // one is present.
    if (outcome != DiagnosticOutcome::translationFailed) failure.reset();
    m_events.append(
        {now(), surface, normalizedLanguage(source), normalizedLanguage(target), outcome, failure});
    // The newest event is at the end, so a 21st entry removes the one at index 0.
    if (m_events.size() > kKeptEvents) m_events.remove(0, m_events.size() - kKeptEvents);
}

QString DiagnosticsStore::normalizedLanguage(const QString& identifier) {
    const QString unknown = QStringLiteral("unknown");
    // Checked characters are ASCII, so counting characters counts UTF-8 bytes.
    if (identifier.size() > kLongestLanguageTag) return unknown;
    // Splitting always yields at least one piece, even for an empty identifier, so first() is
    // valid. That empty piece then fails the length check.
    const QStringList pieces = identifier.split(u'-');
    const QString& language = pieces.first();
    if (language.size() < 2 || language.size() > 3 ||
        !std::all_of(language.begin(), language.end(), isAsciiLetter))
        return unknown;
    // The first piece is checked again here, harmlessly. "zh-Hant-TW" passes and becomes
    // "zh-hant-tw", while "en--US" fails on its empty middle piece. "en_US" never gets this far,
    // being a single piece of five characters.
    for (const QString& piece : pieces) {
        if (piece.isEmpty() || piece.size() > 8 ||
            !std::all_of(piece.begin(), piece.end(), isAsciiLetterOrDigit))
            return unknown;
    }
    return identifier.toLower();
}

QString DiagnosticsStore::sanitized(const std::optional<QString>& text) {
    const QString unknown = QStringLiteral("unknown");
    // Every allowed character is one UTF-8 byte, so counting characters counts bytes.
    if (!text || text->isEmpty() || text->size() > kLongestSafeText) return unknown;
    // One bad character rejects the whole text: "1.2.0-beta" is kept, but "1.2 beta" becomes
    // "unknown" because of its space.
    for (QChar character : *text) {
        if (!isSafeCharacter(character)) return unknown;
    }
    return *text;
}

} // namespace tolvane
