/*
 * Turns events seen by one application-wide filter into menu signals. Show and Hide are reported
 * for top-level menus only, key releases for submenus as well. The filter just observes: it
 * returns false, so each event still reaches its receiver.
 */
#include "platform/gui/MenuTracking.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>

namespace tolvane {

namespace {

QMenu* topLevelMenu(QObject* watched) {
    auto* menu = qobject_cast<QMenu*>(watched);
    // A submenu has another menu as its parent widget, so opening one does not start tracking a
    // second time.
    if (!menu || qobject_cast<QMenu*>(menu->parentWidget())) return nullptr;
    return menu;
}

} // namespace

MenuTracking::MenuTracking() {
    QApplication::instance()->installEventFilter(this);
}

MenuTracking& MenuTracking::instance() {
    // The constructor installs the filter on the application object, so that must exist before the
    // first call.
    static auto* tracking = new MenuTracking;
    return *tracking;
}

bool MenuTracking::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
        if (QMenu* menu = topLevelMenu(watched)) emit menuDidBeginTracking(menu);
        break;
    case QEvent::Hide:
        if (QMenu* menu = topLevelMenu(watched)) emit menuDidEndTracking(menu);
        break;
    case QEvent::KeyRelease:
        // Qt sends a key to the menu and then up its parents; take it once, at the menu.
        if (qobject_cast<QMenu*>(watched)) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // A held key can produce repeated releases; only the real one counts.
            if (!key->isAutoRepeat()) emit keyReleasedInMenu(key->nativeScanCode(), key->modifiers());
        }
        break;
    default:
        break;
    }
    return false;
}

} // namespace tolvane
