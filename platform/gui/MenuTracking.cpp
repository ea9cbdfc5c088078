#include "platform/gui/MenuTracking.h"

#include <QApplication>
#include <QEvent>
#include <QMenu>

namespace tolvane {

MenuTracking::MenuTracking() {
    QApplication::instance()->installEventFilter(this);
}

MenuTracking& MenuTracking::instance() {
    static auto* tracking = new MenuTracking;
    return *tracking;
}

bool MenuTracking::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && qobject_cast<QMenu*>(watched)) emit menuDidBeginTracking();
    return false;
}

} // namespace tolvane
