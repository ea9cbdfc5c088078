#include "core/BetaGuidance.h"

#include <algorithm>

namespace tolvane {

const QString BetaGuidance::seenRevisionKey = QStringLiteral("tolvane.guidance.seenRevision");
const QString BetaGuidance::languageSettingsPath =
    QStringLiteral("Your package manager → Search for apertium → Install a language pair");

const QString& BetaGuidance::languageSettingsPathSpoken() {
    static const QString spoken = QString(languageSettingsPath).replace(QStringLiteral(" → "), QStringLiteral(", "));
    return spoken;
}

BetaGuidance::BetaGuidance(UserDefaults& store) : m_store(store) {}

BetaGuidance& BetaGuidance::shared() {
    static BetaGuidance guidance(UserDefaults::standard());
    return guidance;
}

bool BetaGuidance::show(GuidancePage page) {
    if (!presentPage) return false;
    presentPage(page);
    if (page != GuidancePage::languages)
        m_store.set(seenRevisionKey, std::max(seenRevision(), currentRevision));
    return true;
}

void BetaGuidance::presentAutomaticallyIfNeeded() {
    if (consideredAutomaticPresentation) return;
    consideredAutomaticPresentation = true;
    // A settings file that cannot be read hides whether the guide was seen, and cannot record it
    // either: the guide would open at every launch until the file is mended.
    if (m_store.loadError()) return;
    const qint64 seen = seenRevision();
    if (seen >= currentRevision) return;
    settlesWelcomeMark = seen == 0;
    show(seen == 0 ? GuidancePage::getStarted : GuidancePage::whatsNew);
    settlesWelcomeMark = false;
}

void BetaGuidance::markGetStartedSeen() {
    m_store.set(seenRevisionKey, std::max(seenRevision(), currentRevision));
}

qint64 BetaGuidance::seenRevision() const {
    return m_store.value<qint64>(seenRevisionKey).value_or(0);
}

} // namespace tolvane
