#pragma once

#include "core/Diagnostics.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace tolvane {

// Whether Tolvane starts at login, as the report names it.
enum class DiagnosticLoginState { enabled, notRegistered, requiresApproval, notFound, unknown };

QString rawValue(DiagnosticLoginState state);
std::optional<DiagnosticLoginState> diagnosticLoginStateFromRawValue(const QString& text);

// What the diagnostics report is made of. Whoever builds one passes every text field through
// `DiagnosticsStore::sanitized`; the report prints them as they are.
struct DiagnosticSnapshot {
    QDateTime generated;
    QString appVersion;
    QString appBuild;
    QString bundleID; // the application id: its desktop entry's name, as the desktop knows it
    QString osVersion;
    QString architecture;
    DiagnosticLoginState login = DiagnosticLoginState::unknown;
    bool shortcutSet = false;
    bool savedLoadFailed = false;
    bool favoritesLoadFailed = false;
    QList<DiagnosticEvent> events; // oldest first

    static constexpr qsizetype kMaximumReportBytes = 16384;

    // The plain-text report. An oversized one loses its oldest event lines, never its head.
    QString report() const;
};

} // namespace tolvane
