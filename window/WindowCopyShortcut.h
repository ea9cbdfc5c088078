#pragma once

#include "platform/Clipboard.h"

#include <QWidget>

namespace tolvane {

// Gives Ctrl+C one meaning throughout a translation window: it copies the selection of the focused
// text view when there is one, and otherwise asks the host to copy the whole translation. It acts
// only on key presses of its own window while that window is active, and takes them away from the
// text views and menus. An invisible child of the translation view; releasing it removes its
// application-wide event filter with it.
class WindowCopyShortcut : public QWidget {
    Q_OBJECT
public:
    explicit WindowCopyShortcut(QWidget* parent, Clipboard clipboard);
    ~WindowCopyShortcut() override;

signals:
    // The selection was written to the clipboard and read back.
    void selectionCopied();
    // The clipboard refused the selection.
    void selectionFailed();
    // Nothing was selected: the host copies the whole translation.
    void copyWholeResult();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isCopyKey(QObject* receiver, const QEvent* event) const;
    void copy();

    Clipboard m_clipboard;
};

} // namespace tolvane
