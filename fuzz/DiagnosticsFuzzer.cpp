// What the diagnostics store records comes from outside: language identifiers of whatever pair
// the user picked or a file named, error domains and codes of the engine, clock readings. The report
// is meant to be pasted into an e-mail: whatever goes in, it must hold no user text, no line of its
// own making, and stay within its size.

#include "core/DiagnosticSnapshot.h"
#include "core/Diagnostics.h"

#include <QDateTime>
#include <QRegularExpression>

#include <array>
#include <cstddef>
#include <cstdint>

using namespace tolvane;

namespace {

void require(bool condition) {
    if (!condition) __builtin_trap();
}

// Reads the fuzzer's bytes as a sequence of fields.
class Fields {
public:
    Fields(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    bool empty() const { return m_offset >= m_size; }

    uint8_t byte() { return m_offset < m_size ? m_data[m_offset++] : 0; }

    qint64 number() {
        quint64 value = 0;
        for (int i = 0; i < 8; ++i)
            value = value << 8 | byte();
        return static_cast<qint64>(value);
    }

    // Up to the next 0xFF byte, as UTF-8 (invalid sequences included).
    QString text() {
        const size_t start = m_offset;
        while (m_offset < m_size && m_data[m_offset] != 0xFF)
            ++m_offset;
        const QString text = QString::fromUtf8(reinterpret_cast<const char*>(m_data + start),
                                               static_cast<qsizetype>(m_offset - start));
        if (m_offset < m_size) ++m_offset;
        return text;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_offset = 0;
};

constexpr std::array kOutcomes = {
    DiagnosticOutcome::translationSucceeded, DiagnosticOutcome::translationFailed,
    DiagnosticOutcome::translationCancelled, DiagnosticOutcome::needsPreparation,
    DiagnosticOutcome::unsupportedPair,      DiagnosticOutcome::availabilityUnknown,
    DiagnosticOutcome::clipboardNoText,      DiagnosticOutcome::resultCopyFailed,
};

bool isSafe(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9._-]{1,80}$"));
    return text == QStringLiteral("unknown") || pattern.match(text).hasMatch();
}

bool isLanguageTag(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^[a-z]{2,3}(-[a-z0-9]{1,8})*$"));
    return text == QStringLiteral("unknown") || (text.size() <= 35 && pattern.match(text).hasMatch());
}

bool isTime(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}Z$"));
    return text == QStringLiteral("unknown") || pattern.match(text).hasMatch();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fields fields(data, size);
    QDateTime clock = QDateTime::fromMSecsSinceEpoch(fields.number(), Qt::UTC);
    DiagnosticsStore store([&] { return clock; });

    const int count = fields.byte() % 32;
    for (int index = 0; index < count && !fields.empty(); ++index) {
        const uint8_t kind = fields.byte();
        const auto surface = kind & 1 ? DiagnosticSurface::quick : DiagnosticSurface::main;
        const DiagnosticOutcome outcome = kOutcomes[(kind >> 1) % kOutcomes.size()];
        const QString source = fields.text();
        const QString target = fields.text();
        std::optional<TranslationFailureCode> failure;
        if (kind & 0x80)
            failure = TranslationFailureCode{DiagnosticsStore::sanitized(fields.text()), fields.number()};
        clock = clock.addMSecs(fields.number() % 100000000000);
        store.record(surface, source, target, outcome, failure);

        const DiagnosticEvent& event = store.events().last();
        require(isLanguageTag(event.source) && isLanguageTag(event.target));
        require(event.failure.has_value() == (outcome == DiagnosticOutcome::translationFailed && failure));
        require(diagnosticOutcomeFromRawValue(rawValue(outcome)) == outcome);
        require(isTime(diagnosticTimeText(event.time)));
        require(!event.reportLine().contains(u'\n') && !event.reportLine().contains(u'\r'));
    }
    require(store.events().size() <= DiagnosticsStore::kKeptEvents);

    const auto text = [&] { return DiagnosticsStore::sanitized(fields.text()); };
    DiagnosticSnapshot snapshot;
    snapshot.generated = clock;
    snapshot.appVersion = text();
    snapshot.appBuild = text();
    snapshot.bundleID = text();
    snapshot.osVersion = text();
    snapshot.architecture = text();
    for (const QString* field : {&snapshot.appVersion, &snapshot.appBuild, &snapshot.bundleID,
                                 &snapshot.osVersion, &snapshot.architecture})
        require(isSafe(*field));
    snapshot.events = store.events();
    const QString report = snapshot.report();
    require(report.toUtf8().size() <= DiagnosticSnapshot::kMaximumReportBytes);
    require(report.startsWith(QStringLiteral("Tolvane diagnostics — format 2\n")));
    // Nothing but the report's own characters: no user text can have slipped in.
    for (const QChar character : report)
        require(character == u'\n' || (character >= u' ' && character <= u'~') || character == u'→' ||
                character == u'—');

    // Any text at all reads as an outcome only when it is exactly an outcome's name.
    const QString candidate = fields.text();
    if (const auto outcome = diagnosticOutcomeFromRawValue(candidate))
        require(rawValue(*outcome) == candidate);
    if (const auto state = diagnosticLoginStateFromRawValue(candidate))
        require(rawValue(*state) == candidate);
    return 0;
}
