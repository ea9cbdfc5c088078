/*
 * Watches key events across the application and runs the handoff callback on the panel's key. The
 * key is matched twice: as a ShortcutOverride, which is only claimed, and as the KeyPress that
 * follows, which calls back.
 */
#include "window/QuickPanelHandoffShortcut.h"

#include <QApplication>
#include <QKeyEvent>

namespace tolvane {

QuickPanelHandoffShortcut::QuickPanelHandoffShortcut(QWidget* parent, std::function<void()> handoff)
    : QWidget(parent), m_handoff(std::move(handoff)) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    QApplication::instance()->installEventFilter(this);
}

QuickPanelHandoffShortcut::~QuickPanelHandoffShortcut() {
    QApplication::instance()->removeEventFilter(this);
}

bool QuickPanelHandoffShortcut::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) return false;
    if (!isHandoffKey(watched, event)) return false;
    if (event->type() == QEvent::ShortcutOverride) {
        // Claimed so that no button shortcut or menu item takes it; the key press hands off.
        event->accept();
        return true;
    }
    // The key is consumed even without a callback.
    if (m_handoff) m_handoff();
    return true;
}

bool QuickPanelHandoffShortcut::isHandoffKey(QObject* receiver, const QEvent* event) const {
    const auto* target = qobject_cast<QWidget*>(receiver);
    // Without a parent this widget would be its own window, so the window test needs one.
    if (!target || !parentWidget()) return false;
    QWidget* window = this->window();
    if (target->window() != window || !window->isActiveWindow()) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers =
        key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // The mask above drops the keypad flag that comes with the keypad's Enter, so the exact
    // comparison accepts it; Ctrl+Shift+Return is refused.
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && modifiers == Qt::ControlModifier;
}

} // namespace tolvane
