/*
 * Wraps the source text view in a widget that passes on its signals and guards what the owner
 * pushes into it. Text is replaced only when it really differs, and focus requests are carried out
 * on a later turn of the event loop, after checking that they still hold. The exit view is an
 * invisible stop beside the editor whose one key of its own, Shift+Tab, leads back to the text.
 */
#include "window/TranslationSourceEditor.h"

#include "core/UnicodeText.h"
#include "window/design/AccessibleState.h"

#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace tolvane {

SourceExitView::SourceExitView(TranslationTextView* source, QWidget* parent)
    : QWidget(parent), m_source(source) {
    // Reached only by Tab from the editor, never by the focus chain or a click.
    setFocusPolicy(Qt::NoFocus);
    // Takes no room but isn't hidden, since a hidden widget can't hold the keyboard focus.
    setGeometry(0, 0, 0, 0);
}

bool SourceExitView::event(QEvent* event) {
    // Handled before QWidget::event, which would move Shift+Tab along the focus chain.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers held =
            key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        // Qt usually reports Shift+Tab as Key_Backtab, but Key_Tab with Shift held counts too. The
        // mask above drops other flags, such as the keypad's, so they don't spoil the comparison.
        const bool shiftTab = key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Tab;
        if (shiftTab && held == Qt::ShiftModifier && m_source) {
            m_source->setFocus(Qt::BacktabFocusReason);
            return true;
        }
    }
    return QWidget::event(event);
}

TranslationSourceEditor::TranslationSourceEditor(QWidget* parent)
    : QWidget(parent), m_textView(new TranslationTextView(this)),
      m_exitView(new SourceExitView(m_textView, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_textView);
    m_textView->exitView = m_exitView;
    connect(m_textView, &TranslationTextView::edited, this, &TranslationSourceEditor::edited);
    connect(m_textView, &TranslationTextView::selectionPresenceChanged, this,
            &TranslationSourceEditor::selectionPresenceChanged);
    connect(m_textView, &TranslationTextView::focusChanged, this, &TranslationSourceEditor::focusChanged);
}

void TranslationSourceEditor::setText(const QString& text) {
    // Leaves the view alone while it has marked text, and when the two texts differ only in
    // encoding, such as "é" as one character or as "e" with a combining accent.
    if (m_textView->hasMarkedText() || isCanonicallyEqual(m_textView->reportedText(), text)) return;
    m_textView->replaceText(text);
}

void TranslationSourceEditor::setFocused(bool focused) {
    const bool previous = m_wantsFocus;
    m_wantsFocus = focused;
    // Asks again even if focus was already wanted, as it may have moved elsewhere since.
    // Releasing, below, acts only on a change from wanted to unwanted.
    if (focused && m_textView->window()->focusWidget() != m_textView) {
        QTimer::singleShot(0, this, &TranslationSourceEditor::applyFocus);
        return;
    }
    if (previous != focused && !focused && m_textView->hasFocus())
        QTimer::singleShot(0, this, &TranslationSourceEditor::releaseFocus);
}

void TranslationSourceEditor::setLeavesOnTab(bool leavesOnTab) {
    m_textView->leavesOnTab = leavesOnTab;
}

void TranslationSourceEditor::setHint(const std::optional<QString>& hint) {
    AccessibleState::setDescription(*m_textView, hint.value_or(QString()));
}

void TranslationSourceEditor::applyFocus() {
    // Checked again on delivery: a newer request may have overtaken this one.
    if (m_wantsFocus && m_textView->isVisible()) m_textView->setFocus(Qt::OtherFocusReason);
}

void TranslationSourceEditor::releaseFocus() {
    // A request for focus made in the meantime cancels the release, and focus that has already
    // moved to another widget is left there.
    if (!m_wantsFocus && m_textView->window()->focusWidget() == m_textView) m_textView->clearFocus();
}

} // namespace tolvane
