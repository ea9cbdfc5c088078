#pragma once

#include "core/TranslationDirection.h"
#include "core/TranslationPhase.h"

#include <QFontMetrics>
#include <QString>

#include <optional>

// The texts a translation view derives from its state on every update.
namespace tolvane::TranslationViewText {

struct HintInputs {
    TranslationPhase phase;
    QString status;
    bool hasSelection = false; // in the source editor or the result view
    bool hasCurrentResult = false;
    bool isQuickPanel = false;
    std::optional<QString> replaceStatus; // the status of a replacement on offer
    QString preparationStatus;            // the installation's progress
    std::optional<QString> standingFailure; // what stays wrong with the stored library, and where
};

// The status line under the result: the preparation's own status while preparing, the copy hints
// while text is selected,
// otherwise the view's status or, in an idle Quick Panel, how to open the main window. A standing
// library failure stays in the line (after the status, when that says something else) until it
// is mended.
QString hintText(const HintInputs& inputs);

// The status line's text laid out in `width`: whole, wrapped at spaces onto as many lines as it
// needs, up to `maxLines`. A standing failure ends with the file to mend; its path is what gives
// way (the home folder written "~", then cut in the middle), never the message before it.
QStringList statusLines(const QString& status, const QFontMetrics& metrics, int width, int maxLines);

// The favourite star's help: "Favorite English → Japanese" or "Unfavorite English → Japanese".
QString favoriteLabel(bool isFavorite, const TranslationDirection& direction);

// What the Quick Panel shows when it was opened on a clipboard without text.
std::optional<QString> emptyClipboardMessage(bool clipboardNeedsText,
                                             const std::optional<QString>& configuredShortcut);

} // namespace tolvane::TranslationViewText
