#pragma once

#include <QObject>

#include <QMenu>

namespace tolvane {

// Tells when any menu of the application opens or closes (a pop-up, a context menu or one of the
// menu bar), so that floating helpers such as tooltips can step aside and the global shortcut
// can put an open menu away. A submenu counts as part of the menu it hangs from.
//
// An open menu holds the keyboard, which hides every key from the desktop's shortcut grabs; the
// keys released in it are passed on here, so the global shortcut still works.
class MenuTracking final : public QObject {
    Q_OBJECT
public:
    static MenuTracking& instance();

signals:
    void menuDidBeginTracking(QMenu* menu);
    void menuDidEndTracking(QMenu* menu);
    // A key released while a menu of the application had the keyboard, with its X11 key code.
    void keyReleasedInMenu(quint32 nativeScanCode, Qt::KeyboardModifiers modifiers);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MenuTracking();
};

} // namespace tolvane
