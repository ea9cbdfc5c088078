#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace tolvane {

// The safe trace of the error that ended a translation: its domain and code, never its message.
struct TranslationFailureCode {
    QString domain; // already passed through DiagnosticsStore::sanitized
    qint64 code = 0;

    bool operator==(const TranslationFailureCode&) const = default;
};

// Which translation view recorded an event.
enum class DiagnosticSurface { main, quick };

enum class DiagnosticOutcome {
    translationSucceeded,
    translationFailed, // the only outcome that carries a failure code
    translationCancelled,
    needsPreparation,
    unsupportedPair,
    availabilityUnknown,
    clipboardNoText,
    resultCopyFailed,
};

QString rawValue(DiagnosticSurface surface);
QString rawValue(DiagnosticOutcome outcome);
std::optional<DiagnosticOutcome> diagnosticOutcomeFromRawValue(const QString& text);

// One recorded event: which view, which pair, what came of it. Nothing of the user's text.
struct DiagnosticEvent {
    QDateTime time;
    DiagnosticSurface surface = DiagnosticSurface::main;
    QString source; // normalised language tags, or "unknown"
    QString target;
    DiagnosticOutcome outcome = DiagnosticOutcome::translationSucceeded;
    std::optional<TranslationFailureCode> failure;

    // "2025-01-31T09:41:00Z | quick | en → ja | translationFailed | NSCocoaErrorDomain 4"
    QString reportLine() const;

    bool operator==(const DiagnosticEvent&) const = default;
};

// A time as the report prints it, in UTC ("2025-01-31T09:41:00Z"), or "unknown" for a time the
// format cannot hold.
QString diagnosticTimeText(const QDateTime& time);

// The recent operational events of this launch, in memory only, for the diagnostics report.
class DiagnosticsStore {
public:
    using WallClock = std::function<QDateTime()>;

    static constexpr qsizetype kKeptEvents = 20;

    explicit DiagnosticsStore(WallClock clock = &QDateTime::currentDateTimeUtc) : m_clock(std::move(clock)) {}

    static DiagnosticsStore& shared();

    const QList<DiagnosticEvent>& events() const { return m_events; } // oldest first
    QDateTime now() const { return m_clock(); }

    // Appends an event stamped with the store's clock and forgets the oldest beyond the newest 20.
    // `source` and `target` are language identifiers; anything else becomes "unknown", so no user
    // text can slip into the report. The failure code is kept only for `translationFailed`.
    void record(DiagnosticSurface surface, const QString& source, const QString& target,
                DiagnosticOutcome outcome, std::optional<TranslationFailureCode> failure = std::nullopt);

    // The identifier in lower case when it is a plain language tag (en-US → en-us), else "unknown".
    static QString normalizedLanguage(const QString& identifier);

    // The text itself when it is 1 to 80 bytes of ASCII letters, digits, ".", "_" and "-", else
    // "unknown": what the diagnostics report prints must never carry user text or paths.
    static QString sanitized(const std::optional<QString>& text);

private:
    WallClock m_clock;
    QList<DiagnosticEvent> m_events;
};

} // namespace tolvane
