#include "platform/gui/PointerEventProbe.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace tolvane {

namespace {

class InputWatcher : public QObject {
public:
    bool lastWasPointer = false;
    // Where and when the last left click landed; the window goes with the click when it closes.
    QPointer<QWidget> clickWindow;
    Instant clickTime{};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
            lastWasPointer = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
            // Each click passes the window first and then the widget under the pointer: the widget
            // names the window the user sees.
            if (auto* widget = qobject_cast<QWidget*>(watched)) {
                clickWindow = lastWasPointer ? widget->window() : nullptr;
                clickTime = Clock::live().now();
            }
            break;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
            lastWasPointer = false;
            clickWindow = nullptr;
            break;
        default:
            break;
        }
        return false;
    }
};

InputWatcher& watcher() {
    static InputWatcher* watcher = [] {
        auto* created = new InputWatcher;
        QCoreApplication::instance()->installEventFilter(created);
        return created;
    }();
    return *watcher;
}

} // namespace

std::function<bool()> livePointerEventProbe() {
    watcher();
    return [] { return watcher().lastWasPointer; };
}

std::function<std::optional<PointerClick>()> livePointerClickProbe() {
    watcher();
    return []() -> std::optional<PointerClick> {
        const InputWatcher& input = watcher();
        if (!input.clickWindow) return std::nullopt;
        return PointerClick{input.clickWindow, Clock::live().now() - input.clickTime};
    };
}

} // namespace tolvane
