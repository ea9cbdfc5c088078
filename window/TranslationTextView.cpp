#include "window/TranslationTextView.h"

#include "core/UnicodeText.h"
#include "platform/gui/Appearance.h"
#include "window/StepwiseLayout.h"
#include "window/WholeLineScrolling.h"
#include "window/design/SelectionColours.h"
#include "window/design/TolvaneFocusRing.h"
#include "window/design/TolvanePalette.h"
#include "window/design/TolvaneScrollBar.h"
#include "window/design/TolvaneTextStyle.h"

#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QStyleHints>
#include <QTimer>

namespace tolvane {

namespace {

constexpr TolvaneTextStyle sourceStyle(5);
constexpr Qt::KeyboardModifiers modifierMask =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

} // namespace

TranslationTextView::TranslationTextView(QWidget* parent) : QTextEdit(parent) {
    setAcceptRichText(false);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TolvaneScrollBar::install(*this);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setTabChangesFocus(false);
    viewport()->setAutoFillBackground(false);
    const auto lineHeight = [] { return static_cast<int>(sourceStyle.lineHeight()); };
    (new WholeLineScrolling(this, lineHeight, [this](const QMargins& margins) {
        setViewportMargins(margins);
    }))->setMargins(1, 1);
    setFont(sourceStyle.font());
    sourceStyle.apply(*document());
    m_layout = new StepwiseLayout(*this);
    setAccessibleName(QStringLiteral("Source text"));
    fullKeyboardAccess = [] {
        return QGuiApplication::styleHints()->tabFocusBehavior() == Qt::TabFocusAllControls;
    };

    const auto applyColors = [this] {
        QPalette colors = palette();
        colors.setColor(QPalette::Base, Qt::transparent);
        colors.setColor(QPalette::Text, TolvanePalette::color(TolvanePalette::Token::secondaryText));
        applySelectionColours(colors);
        setPalette(colors);
    };
    applyColors();
    connect(&CurrentAppearance::instance(), &CurrentAppearance::changed, this, applyColors);
    connect(this, &QTextEdit::textChanged, this, &TranslationTextView::textDidChange);
    connect(this, &QTextEdit::selectionChanged, this, &TranslationTextView::selectionDidChange);
    connect(this, &QTextEdit::cursorPositionChanged, this, &TranslationTextView::selectionDidChange);
}

QString TranslationTextView::currentText() const {
    QString text = toPlainText();
    if (!m_markedText.isEmpty()) text.insert(textCursor().position(), m_markedText);
    return text;
}

void TranslationTextView::replaceText(const QString& text) {
    m_replacing = true;
    m_reportedText = text;
    // The style goes on the empty document first and every inserted line takes it. Undo is off
    // while the text goes in: the old text's history goes with it.
    setPlainText(QString());
    sourceStyle.apply(*document());
    document()->setUndoRedoEnabled(false);
    insertUnlaidOut([&] {
        QTextCursor cursor(document());
        cursor.insertText(text);
        setTextCursor(cursor);
    });
    document()->setUndoRedoEnabled(true);
    m_layout->showCaretOnceLaidOut();
    m_replacing = false;
}

void TranslationTextView::paintEvent(QPaintEvent* event) {
    QTextEdit::paintEvent(event);
    QPainter painter(viewport());
    WholeLineScrolling::paintBottomFade(painter, *this, sourceStyle.lineHeight(),
                                        TolvanePalette::color(TolvanePalette::Token::panel));
    // A caret alone is easy to miss: the ring shows where the keyboard went.
    if (TolvaneFocusRing::isShown(*this)) TolvaneFocusRing::paint(painter, QRectF(viewport()->rect()), 6);
}

void TranslationTextView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Tab && !(event->modifiers() & modifierMask) && leavesOnTab) {
        leaveOnTab();
        event->accept();
        return;
    }
    // Tab belongs to the text; Ctrl+Tab and Ctrl+Shift+Tab leave it, as in other text areas.
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (tab && (event->modifiers() & modifierMask & ~Qt::ShiftModifier) == Qt::ControlModifier) {
        const bool backward = event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
        TolvaneFocusRing::noteKeyboardMove(*this);
        QAbstractScrollArea::focusNextPrevChild(!backward);
        event->accept();
        return;
    }
    // A paste by key runs the paste itself, which reports with its own origin.
    if (event->matches(QKeySequence::Paste)) {
        QTextEdit::keyPressEvent(event);
        return;
    }
    performEdit([&] { QTextEdit::keyPressEvent(event); }, std::nullopt);
}

void TranslationTextView::inputMethodEvent(QInputMethodEvent* event) {
    performEdit(
        [&] {
            QTextEdit::inputMethodEvent(event);
            m_markedText = event->preeditString();
        },
        std::nullopt);
}

void TranslationTextView::insertFromMimeData(const QMimeData* source) {
    performEdit(
        [&] {
            // Only plain text enters, and new lines take the current line's format, so pasted
            // lines keep the style's line height.
            if (!source->hasText()) return;
            insertUnlaidOut([&] {
                QTextCursor cursor = textCursor();
                cursor.insertText(source->text());
                setTextCursor(cursor);
            });
            m_layout->showCaretOnceLaidOut();
        },
        TranslationInputOrigin::paste);
}

void TranslationTextView::insertUnlaidOut(const std::function<void()>& insertion) {
    // An edit of a laid-out document lays the text out up to the edit before it returns. With no
    // page the edit lays out nothing; giving the page back lays out what is in sight, and the rest
    // in steps between events.
    const QSizeF page = document()->pageSize();
    document()->setPageSize(QSizeF(0, 0));
    insertion();
    document()->setPageSize(page);
}

void TranslationTextView::dropEvent(QDropEvent* event) {
    // A drop inserts through the paste path; it still counts as typing.
    performEdit([&] { QTextEdit::dropEvent(event); }, TranslationInputOrigin::typing);
}

void TranslationTextView::focusInEvent(QFocusEvent* event) {
    QTextEdit::focusInEvent(event);
    viewport()->update();
    QTimer::singleShot(0, this, [this] { emit focusChanged(true); });
}

void TranslationTextView::focusOutEvent(QFocusEvent* event) {
    QTextEdit::focusOutEvent(event);
    viewport()->update();
    QTimer::singleShot(0, this, [this] { emit focusChanged(false); });
}

void TranslationTextView::performEdit(const std::function<void()>& operation,
                                      std::optional<TranslationInputOrigin> origin) {
    const QString before = currentText();
    const bool wasComposing = hasMarkedText();
    const TranslationInputOrigin resting = m_origin;
    if (origin) m_origin = *origin;
    ++m_editDepth;
    operation();
    --m_editDepth;
    if (m_editDepth == 0) {
        const QString after = currentText();
        const bool composing = hasMarkedText();
        if (!isCanonicallyEqual(before, after) || wasComposing != composing) {
            m_reportedText = after;
            emit edited(after, m_origin, composing);
        }
    }
    m_origin = resting;
}

void TranslationTextView::textDidChange() {
    if (m_replacing || m_editDepth > 0) return;
    m_reportedText = currentText();
    emit edited(m_reportedText, m_origin, hasMarkedText());
}

void TranslationTextView::selectionDidChange() {
    const bool hasSelection = textCursor().hasSelection();
    if (hasSelection == m_lastReportedSelection) return;
    m_lastReportedSelection = hasSelection;
    QTimer::singleShot(0, this, [this, hasSelection] { emit selectionPresenceChanged(hasSelection); });
}

void TranslationTextView::leaveOnTab() {
    if (fullKeyboardAccess && fullKeyboardAccess()) {
        // The text view's own override keeps Tab for itself while it is editable.
        QAbstractScrollArea::focusNextPrevChild(true);
        return;
    }
    if (exitView)
        exitView->setFocus(Qt::TabFocusReason);
    else
        clearFocus();
}

} // namespace tolvane
