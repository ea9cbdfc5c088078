/*
 * Answers questions about a translation phase from its kind and its payload, and compares two
 * phases by both.
 */
#include "core/TranslationPhase.h"

#include "core/UnicodeText.h"

namespace tolvane {

QString TranslationPhase::text() const {
    const auto* text = std::get_if<QString>(&m_payload);
    return text ? *text : QString();
}

bool TranslationPhase::isPreparing() const {
    switch (m_kind) {
    case Kind::needsPreparation:
    case Kind::preparationIncomplete:
    case Kind::preparationFailed:
    case Kind::checkingPreparation:
        return true;
    default:
        return false;
    }
}

// In the main window, preparationFailed gives true and checkingPreparation gives false, since a
// check is already running; in the quick panel each kind gives false.
bool TranslationPhase::offersPreparation(bool inQuickPanel) const {
    return !inQuickPanel && isPreparing() && m_kind != Kind::checkingPreparation;
}

bool operator==(const TranslationPhase& a, const TranslationPhase& b) {
    if (a.m_kind != b.m_kind) return false;
    // Dereferencing b's translation relies on equal kinds carrying the same type of payload.
    if (const auto* translation = a.translation()) return *translation == *b.translation();
    return isCanonicallyEqual(a.text(), b.text());
}

} // namespace tolvane
