/*
 * Holds the most recently recorded text and signals when it changes.
 */
#include "core/OriginalText.h"

namespace tolvane {

OriginalText& OriginalText::shared() {
    static OriginalText original;
    return original;
}

void OriginalText::record(const QString& text) {
    // Before the first record m_text holds no value, which differs even from an empty string, so
    // that first call signals too.
    if (m_text == text) return;
    m_text = text;
    emit textChanged();
}

} // namespace tolvane
