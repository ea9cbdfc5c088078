/*
 * Turns installation progress and certain installation failures into text for the user. Both
 * functions depend only on their arguments.
 */
#include "core/PreparationStatus.h"

#include "platform/PackageKitInstaller.h"

namespace tolvane::PreparationStatus {

QString progressText(const PreparationProgress& progress) {
    QString text = QStringLiteral("Installing ") + progress.package + QStringLiteral("…");
    // A missing percentage adds nothing, while a known 0 still shows as 0%.
    if (progress.percent) text += QStringLiteral(" %1%").arg(*progress.percent);
    if (!progress.fetching.isEmpty() && progress.fetching != progress.package)
        text += QStringLiteral(" (downloading ") + progress.fetching + QStringLiteral(")");
    return text;
}

std::optional<QString> installByHandText(const TranslationFailureCode& failure, const QString& package) {
    // Codes have meaning only within their domain, so the domain is checked before the cast below.
    // Without a package name there would be nothing to tell the user to install.
    if (package.isEmpty() || failure.domain != QLatin1String(kPackageErrorDomain)) return std::nullopt;
    const QString byHand = QStringLiteral(" Install ") + package + QStringLiteral(" with your package manager.");
    switch (PackageError(failure.code)) {
    case PackageError::packageKitUnavailable:
        return QStringLiteral("PackageKit isn’t available.") + byHand;
    case PackageError::noAuthorizationPrompt:
        return QStringLiteral("No password prompt could be shown.") + byHand;
    // Other failures yield nothing, which leaves their wording to the caller.
    default:
        return std::nullopt;
    }
}

} // namespace tolvane::PreparationStatus
