/*
 * Turns a snapshot into the plain-text diagnostics report and maps login states to and from their
 * names. The report is a fixed head followed by one line per event, and its size is measured in
 * UTF-8 bytes. When it exceeds the limit, events are dropped from the front of the list, which
 * must therefore be ordered oldest first.
 */
#include "core/DiagnosticSnapshot.h"

#include <array>

namespace tolvane {

namespace {

constexpr std::array kLoginStates = {
    std::pair{DiagnosticLoginState::enabled, "enabled"},
    std::pair{DiagnosticLoginState::notRegistered, "notRegistered"},
    std::pair{DiagnosticLoginState::requiresApproval, "requiresApproval"},
    std::pair{DiagnosticLoginState::notFound, "notFound"},
    std::pair{DiagnosticLoginState::unknown, "unknown"},
};

} // namespace

QString rawValue(DiagnosticLoginState state) {
    for (const auto& [candidate, name] : kLoginStates) {
        if (candidate == state) return QString::fromLatin1(name);
    }
    // Reached only by a value that is not in the table, such as one cast from a stray integer.
    return QStringLiteral("unknown");
}

std::optional<DiagnosticLoginState> diagnosticLoginStateFromRawValue(const QString& text) {
    for (const auto& [state, name] : kLoginStates) {
        if (text == QLatin1String(name)) return state;
    }
    // Unrecognised text gives nothing, which differs from the text "unknown", a state of its own.
    // The match is exact, including case.
    return std::nullopt;
}

QString DiagnosticSnapshot::report() const {
    const QString head =
        QStringList{
            QStringLiteral("Tolvane diagnostics — format 2"),
            QStringLiteral("Generated: ") + diagnosticTimeText(generated),
            QStringLiteral("App version: ") + appVersion,
            QStringLiteral("Build: ") + appBuild,
            QStringLiteral("Application ID: ") + bundleID,
            QStringLiteral("OS version: ") + osVersion,
            QStringLiteral("Process architecture: ") + architecture,
            QStringLiteral("Login state: ") + rawValue(login),
            QStringLiteral("Shortcut: ") + QString::fromLatin1(shortcutSet ? "set" : "unset"),
            QStringLiteral("Saved library load: ") +
                QString::fromLatin1(savedLoadFailed ? "failed" : "healthy"),
            QStringLiteral("Favorites load: ") +
                QString::fromLatin1(favoritesLoadFailed ? "failed" : "healthy"),
            QString(),
            QStringLiteral("Recent events from this launch (oldest first; not current window state):"),
        }
            .join(u'\n');

    // Returning here also keeps the separator count below from becoming -1 for an empty list.
    if (events.isEmpty()) return head + u'\n' + QStringLiteral("None recorded.");

    QStringList lines;
    lines.reserve(events.size());
    for (const DiagnosticEvent& event : events)
        lines.append(event.reportLine());

    // Dropping the oldest line shortens the report by that line and the line feed before the next;
    // counting bytes once avoids rebuilding the text per dropped line.
    qsizetype bytes = head.toUtf8().size() + 1;
    QList<qsizetype> lineBytes;
    lineBytes.reserve(lines.size());
    for (const QString& line : lines) {
        // Measured as UTF-8 because the arrow in an event line is one QChar but three bytes.
        lineBytes.append(line.toUtf8().size());
        bytes += lineBytes.last();
    }
    bytes += lines.size() - 1;

    qsizetype first = 0;
    // For example, at 16400 bytes with 10-byte lines in front, two steps of 11 leave 16378 and
    // first is 2. The last line has no line feed after it, so it subtracts only its own length.
    while (bytes > kMaximumReportBytes && first < lines.size()) {
        bytes -= lineBytes[first] + (first + 1 < lines.size() ? 1 : 0);
        ++first;
    }
    return head + u'\n' + lines.mid(first).join(u'\n');
}

} // namespace tolvane
