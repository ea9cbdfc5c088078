#include "core/Diagnostics.h"

namespace tolvane {

namespace {

constexpr qsizetype kLongestSafeText = 80;

bool isSafeCharacter(QChar character) {
    const char16_t c = character.unicode();
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'.' ||
           c == u'_' || c == u'-';
}

} // namespace

QString DiagnosticsStore::sanitized(const std::optional<QString>& text) {
    const QString unknown = QStringLiteral("unknown");
    // Every allowed character is one UTF-8 byte, so counting characters counts bytes.
    if (!text || text->isEmpty() || text->size() > kLongestSafeText) return unknown;
    for (QChar character : *text) {
        if (!isSafeCharacter(character)) return unknown;
    }
    return *text;
}

} // namespace tolvane
