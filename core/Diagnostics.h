#pragma once

#include <QString>

#include <optional>

namespace tolvane {

// The safe trace of the error that ended a translation: its domain and code, never its message.
struct TranslationFailureCode {
    QString domain; // already passed through DiagnosticsStore::sanitized
    qint64 code = 0;

    bool operator==(const TranslationFailureCode&) const = default;
};

class DiagnosticsStore {
public:
    // The text itself when it is 1 to 80 bytes of ASCII letters, digits, ".", "_" and "-", else
    // "unknown": what the diagnostics report prints must never carry user text or paths.
    static QString sanitized(const std::optional<QString>& text);
};

} // namespace tolvane
