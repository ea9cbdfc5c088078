/*
 * Watches key events across the application and turns matching ones into commands. Qt offers a key
 * first as a ShortcutOverride and then, if that is accepted, as a KeyPress; both go through the
 * same match, the first only to claim the key and the second to run the command. The match checks
 * the receiver's window, then the modifiers, then composition, and only then the key code.
 */
#include "window/PanelKeyMonitor.h"

#include "platform/gui/CurrentKeyboardLayout.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

namespace tolvane {

namespace {

// Leaves out the keypad and group-switch flags, so that they cannot spoil the exact comparisons of
// modifiers.
constexpr Qt::KeyboardModifiers modifierMask =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

// Qt keeps an input method's marked text out of the document, in the layout of the caret's block.
bool hasMarkedText(QWidget* widget) {
    // A null widget, as when nothing has the focus, fails both casts and counts as not composing.
    QTextCursor cursor;
    if (auto* edit = qobject_cast<QTextEdit*>(widget))
        cursor = edit->textCursor();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
        cursor = plain->textCursor();
    else
        return false;
    const QTextLayout* layout = cursor.block().layout();
    return layout && !layout->preeditAreaText().isEmpty();
}

} // namespace

// Each letter falls back by itself: a layout that types X but no C keeps its own X key and takes
// the US position for C.
PanelKeyMonitor::CommandKeyCodes PanelKeyMonitor::commandKeyCodes(CurrentKeyboardLayout& layout) {
    return {layout.keyCode(QLatin1Char('x')).value_or(ansiXKey),
            layout.keyCode(QLatin1Char('c')).value_or(ansiCKey)};
}

CurrentKeyboardLayout& PanelKeyMonitor::sharedLayout() {
    return CurrentKeyboardLayout::shared();
}

PanelKeyMonitor::PanelKeyMonitor(QWidget* parent, std::function<bool()> isComposing,
                                 std::function<void(PanelKeyCommand)> perform, CurrentKeyboardLayout& layout)
    : QWidget(parent), m_isComposing(std::move(isComposing)), m_perform(std::move(perform)),
      m_layout(layout) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    // Application-wide, so the key is claimed before the focused text view or a menu acts on it.
    QApplication::instance()->installEventFilter(this);
}

PanelKeyMonitor::~PanelKeyMonitor() {
    // The filter sits on the application object, which outlives this widget, so it is taken off
    // explicitly.
    QApplication::instance()->removeEventFilter(this);
}

bool PanelKeyMonitor::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) return false;
    const auto command = commandFor(watched, event);
    if (!command) return false;
    if (event->type() == QEvent::ShortcutOverride) {
        // Claimed here so that no menu item fires; the key press that follows runs the command.
        event->accept();
        return true;
    }
    // A held key swaps once, not back and forth.
    if (!static_cast<QKeyEvent*>(event)->isAutoRepeat() && m_perform) m_perform(*command);
    return true;
}

std::optional<PanelKeyCommand> PanelKeyMonitor::commandFor(QObject* receiver, const QEvent* event) const {
    // The application filter also sees key events on their way to window objects that are not
    // widgets; skipping those keeps one press from being handled at two stages.
    const auto* target = qobject_cast<QWidget*>(receiver);
    // Without a parent the monitor would be its own window, and the comparison below would mean
    // nothing.
    if (!target || !parentWidget()) return std::nullopt;
    QWidget* window = this->window();
    if (target->window() != window || !window->isActiveWindow()) return std::nullopt;
    // The cast holds because eventFilter lets through only KeyPress and ShortcutOverride, both of
    // which are QKeyEvents.
    const auto* key = static_cast<const QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & modifierMask;
    if (!(modifiers & Qt::ControlModifier)) return std::nullopt;
    if (isComposing()) return std::nullopt;
    const quint32 code = key->nativeScanCode();
    // The modifiers must match exactly: Ctrl+Alt+Shift+X is left alone, and Ctrl+Shift with key
    // code 10 is compared only with the X and C keys.
    if (modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) {
        // Asked for at each Ctrl+Shift press rather than kept here, so the monitor holds no codes
        // from an earlier layout.
        const CommandKeyCodes codes = commandKeyCodes(m_layout);
        if (code == codes.x) return PanelKeyCommand::swap;
        if (code == codes.c) return PanelKeyCommand::copyTranslation;
    } else if (modifiers == Qt::ControlModifier) {
        if (code == oneKey) return PanelKeyCommand::chooseSource;
        if (code == twoKey) return PanelKeyCommand::chooseTarget;
    }
    return std::nullopt;
}

bool PanelKeyMonitor::isComposing() const {
    // Either sign is enough: the view's flag, or marked text in the window's focused editor.
    return (m_isComposing && m_isComposing()) || hasMarkedText(window()->focusWidget());
}

} // namespace tolvane
