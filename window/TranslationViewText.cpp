#include "window/TranslationViewText.h"

#include "core/TranslationLibrary.h"

#include <QDir>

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

namespace {

QString cutToFit(const QString& line, const QFontMetrics& metrics, int width) {
    return metrics.horizontalAdvance(line) <= width ? line : metrics.elidedText(line, Qt::ElideRight, width);
}

// Greedy wrapping at spaces; a word wider than the line is cut at its end.
QStringList wrapped(const QString& text, const QFontMetrics& metrics, int width) {
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (line.isEmpty() || metrics.horizontalAdvance(longer) <= width) {
            line = longer;
            continue;
        }
        lines << cutToFit(line, metrics, width);
        line = word;
    }
    if (!line.isEmpty()) lines << cutToFit(line, metrics, width);
    return lines;
}

// What comes before the path at the end of a standing failure (" File: ").
QString placeMark() {
    return TranslationLibrary::locationSuffix(QStringLiteral("/")).chopped(1);
}

// The path as it fits `width`: the home folder written "~", then the folders cut in the middle;
// the file's own name stays whole while there is room for it.
QString shortenedPath(const QString& path, const QFontMetrics& metrics, int width) {
    QString shown = path;
    const QString home = QDir::homePath() + QLatin1Char('/');
    if (home.size() > 1 && shown.startsWith(home)) shown = QStringLiteral("~/") + shown.mid(home.size());
    if (metrics.horizontalAdvance(shown) <= width) return shown;
    const QString name = shown.mid(shown.lastIndexOf(QLatin1Char('/')) + 1);
    const QString folders = shown.chopped(name.size());
    const int folderRoom = width - metrics.horizontalAdvance(name);
    if (folders.isEmpty() || folderRoom < metrics.horizontalAdvance(QStringLiteral("…/")))
        return metrics.elidedText(shown, Qt::ElideMiddle, std::max(0, width));
    return metrics.elidedText(folders, Qt::ElideMiddle, folderRoom) + name;
}

// The least a path may be shortened to: its file's name after "…/".
int shortestPath(const QString& path, const QFontMetrics& metrics) {
    return metrics.horizontalAdvance(QStringLiteral("…/") + path.mid(path.lastIndexOf(QLatin1Char('/')) + 1));
}

} // namespace

QStringList statusLines(const QString& status, const QFontMetrics& metrics, int width, int maxLines) {
    const QString mark = placeMark();
    const qsizetype placeStart = status.lastIndexOf(mark);
    const QString message = placeStart < 0 ? status : status.left(placeStart);
    QStringList lines = wrapped(message, metrics, width);
    if (placeStart >= 0) {
        // After the message on its last line while the file's name fits there, else on a line
        // of its own.
        const QString label = mark.trimmed() + QLatin1Char(' ');
        const QString path = status.mid(placeStart + mark.size());
        const QString before = lines.isEmpty() ? QString() : lines.last() + QLatin1Char(' ') + label;
        const int room = width - metrics.horizontalAdvance(before);
        if (!lines.isEmpty() && room >= shortestPath(path, metrics))
            lines.last() = before + shortenedPath(path, metrics, room);
        else
            lines << label + shortenedPath(path, metrics, width - metrics.horizontalAdvance(label));
    }
    if (lines.size() > maxLines) {
        // Only a message longer than the room there is loses its end; the whole stays in the tooltip.
        lines = lines.mid(0, maxLines);
        lines.last() = metrics.elidedText(lines.last() + QChar(0x2026), Qt::ElideRight, width);
    }
    return lines;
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
