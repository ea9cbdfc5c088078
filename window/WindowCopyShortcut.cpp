#include "window/WindowCopyShortcut.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocumentFragment>
#include <QTextEdit>

#include <optional>

namespace tolvane {

namespace {

constexpr Qt::KeyboardModifiers modifierMask =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

// The non-empty selection of a text view, as plain text.
std::optional<QString> selectionOf(QWidget* widget) {
    if (auto* edit = qobject_cast<QTextEdit*>(widget)) {
        if (edit->textCursor().hasSelection()) return edit->textCursor().selection().toPlainText();
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
        if (plain->textCursor().hasSelection()) return plain->textCursor().selection().toPlainText();
    } else if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        // A password field never gives its text away.
        if (line->hasSelectedText() && line->echoMode() == QLineEdit::Normal) return line->selectedText();
    }
    return std::nullopt;
}

} // namespace

WindowCopyShortcut::WindowCopyShortcut(QWidget* parent, Clipboard clipboard)
    : QWidget(parent), m_clipboard(std::move(clipboard)) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    // Application-wide, so the key press is seen before the focused text view or a menu shortcut
    // can act on it.
    QApplication::instance()->installEventFilter(this);
}

WindowCopyShortcut::~WindowCopyShortcut() {
    QApplication::instance()->removeEventFilter(this);
}

bool WindowCopyShortcut::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) return false;
    if (!isCopyKey(watched, event)) return false;
    if (event->type() == QEvent::ShortcutOverride) {
        // Claimed here so that no shortcut fires; the key press that follows does the copy.
        event->accept();
        return true;
    }
    copy();
    return true;
}

bool WindowCopyShortcut::isCopyKey(QObject* receiver, const QEvent* event) const {
    const auto* target = qobject_cast<QWidget*>(receiver);
    if (!target || !parentWidget()) return false;
    QWidget* window = this->window();
    if (target->window() != window || !window->isActiveWindow()) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    return key->key() == Qt::Key_C && (key->modifiers() & modifierMask) == Qt::ControlModifier;
}

void WindowCopyShortcut::copy() {
    const std::optional<QString> selection = selectionOf(window()->focusWidget());
    if (!selection) {
        emit copyWholeResult();
        return;
    }
    if (m_clipboard.writeText(*selection))
        emit selectionCopied();
    else
        emit selectionFailed();
}

} // namespace tolvane
