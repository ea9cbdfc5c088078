#include "core/BetaGuidance.h"

#include <algorithm>

namespace tolvane {

const QString BetaGuidance::seenRevisionKey = QStringLiteral("tolvane.guidance.seenRevision");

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
    const qint64 seen = seenRevision();
    if (seen >= currentRevision) return;
    settlesWelcomeMark = seen == 0;
    show(seen == 0 ? GuidancePage::getStarted : GuidancePage::whatsNew);
    settlesWelcomeMark = false;
}

qint64 BetaGuidance::seenRevision() const {
    return m_store.value<qint64>(seenRevisionKey).value_or(0);
}

} // namespace tolvane
