#include "platform/gui/LiveClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <memory>

namespace tolvane {

namespace {

std::unique_ptr<QMimeData> snapshot(const QMimeData* data) {
    auto copy = std::make_unique<QMimeData>();
    if (!data) return copy;
    for (const QString& format : data->formats())
        copy->setData(format, data->data(format));
    return copy;
}

} // namespace

Clipboard liveClipboard() {
    return Clipboard{[](const QString& text) {
                         QClipboard* clipboard = QGuiApplication::clipboard();
                         if (!clipboard) return false;
                         auto previous = snapshot(clipboard->mimeData());
                         clipboard->setText(text);
                         if (clipboard->text() == text) return true;
                         // Put back what the user had rather than leave a half-written or empty clipboard.
                         clipboard->setMimeData(previous.release());
                         return false;
                     },
                     []() -> std::optional<QString> {
                         QClipboard* clipboard = QGuiApplication::clipboard();
                         const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
                         if (!data || !data->hasText()) return std::nullopt;
                         return data->text();
                     }};
}

} // namespace tolvane
