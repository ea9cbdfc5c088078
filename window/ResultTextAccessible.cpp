/*
 * Answers a screen reader's questions about the result view by asking the live ResultTextView on
 * each call, so no text, caret or selection is stored here. Queries and changes first look at
 * whether the view is pending: the text then reads as empty and setting a caret or selection does
 * nothing. Once the text is final, offsets count UTF-16 units of the plain text and serve directly
 * as QTextCursor positions. install() has to be called with a view before Qt can be relied on to
 * answer for it with this class.
 */
#include "window/ResultTextAccessible.h"

#include "window/ResultTextView.h"

#include <QTextCursor>

namespace tolvane {

namespace {

QAccessibleInterface* factory(const QString&, QObject* object) {
    // The class name Qt passes is ignored, as the cast decides. A null result lets Qt go on to its
    // other factories.
    if (auto* view = qobject_cast<ResultTextView*>(object)) return new ResultTextAccessible(view);
    return nullptr;
}

} // namespace

// The role is that of a text field; state() adds readOnly so that it is not taken for one to type
// in.
ResultTextAccessible::ResultTextAccessible(ResultTextView* view)
    : QAccessibleWidget(view, QAccessible::EditableText) {}

void ResultTextAccessible::install(ResultTextView& view) {
    // The static's initialiser runs once per process, so the factory is registered on the first
    // call only, however many views follow.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
    // An interface Qt cached while the base class was being built is the plain text edit's.
    if (QAccessibleInterface* cached = QAccessible::queryAccessibleInterface(&view);
        cached && !dynamic_cast<ResultTextAccessible*>(cached))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(cached));
}

ResultTextView* ResultTextAccessible::view() const {
    // The cast needs no check because the constructor accepts nothing but a ResultTextView.
    return static_cast<ResultTextView*>(widget());
}

QString ResultTextAccessible::readableText() const {
    return view()->isPending() ? QString() : view()->toPlainText();
}

QAccessible::State ResultTextAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.multiLine = true;
    state.selectableText = !view()->isPending();
    state.busy = view()->isPending();
    return state;
}

QString ResultTextAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value) return readableText();
    return QAccessibleWidget::text(t);
}

void* ResultTextAccessible::interface_cast(QAccessible::InterfaceType type) {
    // The pointer travels as void*, so it must already point at the text interface base; a plain
    // `this` would have another address under multiple inheritance.
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

// Both offsets are zeroed first, so every early return reports the empty range 0 to 0.
void ResultTextAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    const QTextCursor cursor = view()->textCursor();
    if (selectionIndex != 0 || view()->isPending() || !cursor.hasSelection()) return;
    *startOffset = cursor.selectionStart();
    *endOffset = cursor.selectionEnd();
}

int ResultTextAccessible::selectionCount() const {
    return !view()->isPending() && view()->textCursor().hasSelection() ? 1 : 0;
}

void ResultTextAccessible::addSelection(int startOffset, int endOffset) {
    // The view has a single selection, so adding one replaces it.
    setSelection(0, startOffset, endOffset);
}

void ResultTextAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex != 0) return;
    QTextCursor cursor = view()->textCursor();
    cursor.clearSelection();
    // textCursor() returns a copy; the change shows only once it is set back. The caret stays
    // where it was.
    view()->setTextCursor(cursor);
}

void ResultTextAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex != 0 || view()->isPending()) return;
    const int count = characterCount();
    QTextCursor cursor = view()->textCursor();
    // QTextCursor ignores a position out of range, hence the clamping: with 5 characters, 2 to 9
    // selects 2 to 5. The start becomes the anchor and the end the caret.
    cursor.setPosition(std::clamp(startOffset, 0, count));
    cursor.setPosition(std::clamp(endOffset, 0, count), QTextCursor::KeepAnchor);
    view()->setTextCursor(cursor);
}

int ResultTextAccessible::cursorPosition() const {
    return view()->isPending() ? 0 : view()->textCursor().position();
}

void ResultTextAccessible::setCursorPosition(int position) {
    if (view()->isPending()) return;
    QTextCursor cursor = view()->textCursor();
    cursor.setPosition(std::clamp(position, 0, characterCount()));
    view()->setTextCursor(cursor);
}

QString ResultTextAccessible::text(int startOffset, int endOffset) const {
    const QString text = readableText();
    startOffset = std::clamp(startOffset, 0, int(text.size()));
    // The start is clamped first because it is the lower bound here. In "Hallo", 3 to 99 gives
    // "lo", and the reversed 4 to 1 gives an empty string.
    endOffset = std::clamp(endOffset, startOffset, int(text.size()));
    return text.mid(startOffset, endOffset - startOffset);
}

int ResultTextAccessible::characterCount() const {
    return int(readableText().size());
}

QRect ResultTextAccessible::characterRect(int offset) const {
    if (view()->isPending()) return {};
    // A separate cursor on the document leaves the reader's own caret and selection alone.
    QTextCursor cursor(view()->document());
    cursor.setPosition(std::clamp(offset, 0, characterCount()));
    const QRect local = view()->cursorRect(cursor);
    // cursorRect() answers in viewport coordinates, while accessibility clients expect screen
    // coordinates.
    return QRect(view()->viewport()->mapToGlobal(local.topLeft()), local.size());
}

int ResultTextAccessible::offsetAtPoint(const QPoint& point) const {
    if (view()->isPending()) return -1;
    return view()->cursorForPosition(view()->viewport()->mapFromGlobal(point)).position();
}

void ResultTextAccessible::scrollToSubstring(int startIndex, int endIndex) {
    if (view()->isPending()) return;
    // This replaces the current selection and leaves the caret at endIndex, which is the end the
    // view then scrolls to.
    setSelection(0, startIndex, endIndex);
    view()->ensureCursorVisible();
}

// The whole text is reported as one run without attributes, whatever the offset, so a reader going
// run by run is done in one step.
QString ResultTextAccessible::attributes(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

} // namespace tolvane
