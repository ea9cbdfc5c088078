#include "window/TranslationViewText.h"

namespace tolvane::TranslationViewText {

QString hintText(const HintInputs& inputs) {
    if (inputs.phase.isPreparing()) return inputs.preparationStatus;
    if (inputs.status == QLatin1String("Selection copied") ||
        inputs.status == QLatin1String("Could not copy selection"))
        return inputs.status;
    if (inputs.hasSelection) {
        return inputs.hasCurrentResult ? QStringLiteral("Ctrl+C copies selection · Ctrl+Shift+C copies all")
                                       : QStringLiteral("Ctrl+C copies selection");
    }
    if (inputs.standingFailure && !inputs.replaceStatus) {
        const QString& standing = *inputs.standingFailure;
        if (inputs.status.isEmpty() || standing.contains(inputs.status)) return standing;
        if (!inputs.status.contains(standing)) return inputs.status + QLatin1Char(' ') + standing;
    }
    if (!inputs.status.isEmpty() || !inputs.isQuickPanel) return inputs.status;
    return inputs.replaceStatus.value_or(QStringLiteral("Ctrl+Return opens Tolvane"));
}

QString fittedStatus(const QString& status, const QFontMetrics& metrics, int width) {
    if (metrics.horizontalAdvance(status) <= width) return status;
    const qsizetype placeStart = status.lastIndexOf(QStringLiteral(" File: "));
    if (placeStart < 0) return metrics.elidedText(status, Qt::ElideRight, width);
    const QString place = status.mid(placeStart);
    const int placeWidth = metrics.horizontalAdvance(place);
    if (placeWidth >= width) return metrics.elidedText(place.trimmed(), Qt::ElideMiddle, width);
    return metrics.elidedText(status.left(placeStart), Qt::ElideRight, width - placeWidth) + place;
}

QString favoriteLabel(bool isFavorite, const TranslationDirection& direction) {
    return (isFavorite ? QStringLiteral("Unfavorite ") : QStringLiteral("Favorite ")) + direction.title();
}

std::optional<QString> emptyClipboardMessage(bool clipboardNeedsText,
                                             const std::optional<QString>& configuredShortcut) {
    if (!clipboardNeedsText) return std::nullopt;
    if (configuredShortcut)
        return QStringLiteral("Copy some text first, then press ") + *configuredShortcut +
               QStringLiteral(" again.");
    return QStringLiteral("Copy some text first. Set a shortcut in Settings to open Quick Panel.");
}

} // namespace tolvane::TranslationViewText
