/*
 * Turns a plain Return or Enter on a focused button into a click, through one event filter on the
 * application object. markDefault() only tags a button with a dynamic property; the filter looks
 * for that tag in the focused button's window at the time of the key, and leaves the key alone if
 * a tagged button is visible and enabled.
 */
#include "window/design/ReturnPressesButtons.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>

namespace tolvane::ReturnPressesButtons {

namespace {

constexpr const char* defaultProperty = "tolvaneReturnDefault";

bool windowHasDefault(const QWidget& widget) {
    for (const QAbstractButton* button : widget.window()->findChildren<QAbstractButton*>())
        if (button->property(defaultProperty).toBool() && button->isVisible() && button->isEnabled()) return true;
    return false;
}

// Only for key events, since the cast is unchecked. The keypad's Enter carries KeypadModifier,
// which is therefore ignored; Shift+Return doesn't count, and a held key clicks only once.
bool isPlainReturn(const QEvent& event) {
    const auto& key = static_cast<const QKeyEvent&>(event);
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
           !(key.modifiers() & ~Qt::KeypadModifier) && !key.isAutoRepeat();
}

class Filter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress) return false;
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (!button || !button->hasFocus() || !button->isEnabled() || !isPlainReturn(*event)) return false;
        if (windowHasDefault(*button)) return false;
        if (type == QEvent::ShortcutOverride) {
            // The key goes to the button rather than to a Return shortcut of the window.
            event->accept();
            return true;
        }
        button->click();
        return true;
    }
};

} // namespace

void install() {
    // The static is initialised on the first call only, so further calls add no second filter. The
    // application object must exist by then, as it owns the filter.
    static Filter* filter = [] {
        auto* installed = new Filter(qApp);
        qApp->installEventFilter(installed);
        return installed;
    }();
    Q_UNUSED(filter);
}

void markDefault(QAbstractButton& button) {
    button.setProperty(defaultProperty, true);
}

} // namespace tolvane::ReturnPressesButtons
