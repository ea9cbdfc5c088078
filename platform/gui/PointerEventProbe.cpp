#include "platform/gui/PointerEventProbe.h"

#include <QCoreApplication>
#include <QMouseEvent>

namespace tolvane {

namespace {

class InputWatcher : public QObject {
public:
    bool lastWasPointer = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
            lastWasPointer = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
            break;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
            lastWasPointer = false;
            break;
        default:
            break;
        }
        return false;
    }
};

} // namespace

std::function<bool()> livePointerEventProbe() {
    static InputWatcher* watcher = [] {
        auto* created = new InputWatcher;
        QCoreApplication::instance()->installEventFilter(created);
        return created;
    }();
    return [] { return watcher->lastWasPointer; };
}

} // namespace tolvane
