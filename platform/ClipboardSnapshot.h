#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace tolvane {

// Everything the clipboard held at one moment: every format's bytes, so putting it back leaves
// the user's clipboard as it was. X11 offers one item per selection; the list keeps the shape
// general for owners that hand over several.
struct ClipboardSnapshot {
    struct Entry {
        QString type; // the format's name as the owner offered it ("text/html", "UTF8_STRING")
        QByteArray data;
        bool operator==(const Entry&) const = default;
    };
    QList<QList<Entry>> items;

    bool operator==(const ClipboardSnapshot&) const = default;
};

} // namespace tolvane
