#include "platform/gui/LiveClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace tolvane {

Clipboard liveClipboard() {
    // No copy of the old contents is kept to put back after a failed write: on X11 that means
    // asking the current owner for every format, one blocking round trip each, and an owner that
    // holds a large image or never answers would freeze the window on every copy.
    return Clipboard{[](const QString& text) {
                         QClipboard* clipboard = QGuiApplication::clipboard();
                         if (!clipboard) return false;
                         clipboard->setText(text);
                         return clipboard->text() == text;
                     },
                     []() -> std::optional<QString> {
                         QClipboard* clipboard = QGuiApplication::clipboard();
                         const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
                         if (!data || !data->hasText()) return std::nullopt;
                         return data->text();
                     }};
}

} // namespace tolvane
