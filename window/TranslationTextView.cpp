#include "window/TranslationTextView.h"

#include "core/UnicodeText.h"
#include "platform/gui/Appearance.h"
#include "window/RepaintHold.h"
#include "window/StepwiseLayout.h"
#include "window/WholeLineScrolling.h"
#include "window/design/SelectionColours.h"
#include "window/design/TolvaneFocusRing.h"
#include "window/design/TolvanePalette.h"
#include "window/design/TolvaneScrollBar.h"
#include "window/design/TolvaneTextStyle.h"

#include <QAbstractUndoItem>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStyleHints>
#include <QTextBlock>
#include <QTimer>

#include <algorithm>
#include <bit>

namespace tolvane {

namespace {

constexpr TolvaneTextStyle sourceStyle(5);
constexpr Qt::KeyboardModifiers modifierMask =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

// A stretch of the document's text as the document's plain text shows it: line ends within a
// paragraph (and the marks of frames) become line breaks, no-break spaces plain spaces.
void toPlainForm(QChar* unit, QChar* end) {
    for (; unit != end; ++unit) {
        switch (unit->unicode()) {
        case 0xFDD0: // a frame's start
        case 0xFDD1: // a frame's end
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator:
            *unit = QLatin1Char('\n');
            break;
        case QChar::Nbsp:
            *unit = QLatin1Char(' ');
            break;
        default:
            break;
        }
    }
}

// The room of a text of `length`, rounded up so that the texts of the next keys fit in it too.
qsizetype roomFor(qsizetype length) {
    const qsizetype step = std::max<qsizetype>(64, std::bit_ceil(static_cast<size_t>(length / 16)));
    return (length / step + 1) * step;
}

// Characters whose removal, laid out, frees enough small blocks (some 30,000 for a megabyte) that
// the allocator's tidying of them costs more than the repaint that follows.
constexpr int longRemoval = 256 * 1024;

// An undo step that does nothing: it only takes room in the undo history.
class RoomInHistory final : public QAbstractUndoItem {
public:
    void undo() override {}
    void redo() override {}
};

// Grows the undo history's room by the steps that removing all of the text adds, two a paragraph,
// and takes those steps back; the room stays. Else the history grows while a key typed over a
// selected megabyte removes it: into fresh memory (60 page faults), and only after the allocator
// has merged every small block the removal freed so far. That was some 1.5 ms of a 5 ms key.
void makeRoomToRemoveAll(QTextDocument& document) {
    // Steps added below redo steps would first drop them, and the user's redo with them.
    if (!document.isUndoRedoEnabled() || document.isRedoAvailable()) return;
    const int steps = 2 * document.blockCount() + 16; // and a few for the edit's own
    QTextCursor edit(&document);
    edit.beginEditBlock();
    for (int step = 0; step < steps; ++step)
        document.appendUndoItem(new RoomInHistory);
    edit.endEditBlock();
    document.undo();
    document.clearUndoRedoStacks(QTextDocument::RedoStack);
}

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
    connect(document(), &QTextDocument::contentsChange, this, &TranslationTextView::followDocument);
    // A timer rather than a posted call: a call posted during a paste runs in the same pass of the
    // event loop as the paste itself, and the window would wait for both at once.
    m_spareRoomPreparation.setSingleShot(true);
    m_spareRoomPreparation.setInterval(0);
    connect(&m_spareRoomPreparation, &QTimer::timeout, this, &TranslationTextView::prepareSpareRoom);
    m_repaintHold = new RepaintHold(this);
    connect(this, &QTextEdit::textChanged, this, &TranslationTextView::textDidChange);
    connect(this, &QTextEdit::selectionChanged, this, &TranslationTextView::selectionDidChange);
    connect(this, &QTextEdit::cursorPositionChanged, this, &TranslationTextView::selectionDidChange);
}

QString TranslationTextView::currentText() const {
    QString text = m_plainText;
    if (!m_markedText.isEmpty()) text.insert(textCursor().position(), m_markedText);
    return text;
}

void TranslationTextView::followDocument(int position, int removed, int added) {
    // The allocator tidies the blocks a long removal freed at its next large allocation, the
    // repaint's. In the pass of the key that removed them, that was up to a millisecond more before
    // the window could answer anything; a turn later, what waited meanwhile has had its answer.
    if (removed >= longRemoval) m_repaintHold->holdForATurn(*window());
    // The document counts its last paragraph's end in some changes (a whole new text, say); the
    // plain text never holds it.
    const qsizetype length = document()->characterCount() - 1;
    removed = static_cast<int>(std::min<qsizetype>(removed, m_plainText.size() - position));
    added = static_cast<int>(std::min<qsizetype>(added, length - position));
    if (position < 0 || removed < 0 || added < 0 || m_plainText.size() - removed + added != length) {
        m_plainText = toPlainText();
        return;
    }
    // Built anew in one piece rather than replaced in place: the host shares the old text, and a
    // shared text is copied whole before anything in it is replaced. Its room is rounded up, so that
    // the texts of the next keys fit where the texts of the last ones were, in memory already in
    // use: fresh memory costs a page fault every 4 KB.
    const QStringView old(m_plainText);
    const qsizetype room = roomFor(length);
    // The spare room where it suits: one far too large would keep a long text's memory.
    QString text = std::exchange(m_spareRoom, QString());
    if (text.capacity() < room || text.capacity() >= 2 * room) {
        text = QString();
        text.reserve(room);
    }
    text.append(old.first(position));
    appendPlainText(text, position, position + added);
    text.append(old.sliced(position + removed));
    // The keys after a paste each want room like its text's, and the first finds none in use yet.
    if (room != roomFor(m_plainText.size())) m_spareRoomPreparation.start();
    m_plainText = std::move(text);
}

void TranslationTextView::prepareSpareRoom() {
    // Filled once, so that every page of it is in memory before the key comes.
    m_spareRoom = QString(roomFor(m_plainText.size()), QChar());
    m_spareRoom.truncate(0);
    const QScopedValueRollback changingItself(m_changingItself, true);
    makeRoomToRemoveAll(*document());
}

void TranslationTextView::appendPlainText(QString& text, int from, int to) const {
    const qsizetype start = text.size();
    // Paragraph by paragraph: a cursor's selected text would be one more copy of a long paste.
    for (QTextBlock block = document()->findBlock(from); block.isValid() && block.position() < to;
         block = block.next()) {
        const int blockStart = block.position();
        const QString paragraph = block.text();
        const int first = std::max(from, blockStart) - blockStart;
        const int last = std::min<int>(to - blockStart, static_cast<int>(paragraph.size()));
        if (last > first) text.append(QStringView(paragraph).sliced(first, last - first));
        // The paragraph's end, where the range takes it in.
        const int end = blockStart + static_cast<int>(paragraph.size());
        if (end >= from && end < to) text.append(QLatin1Char('\n'));
    }
    toPlainForm(text.data() + start, text.data() + text.size());
}

void TranslationTextView::replaceText(const QString& text) {
    const QScopedValueRollback changingItself(m_changingItself, true);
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
    // A paste by key runs the paste itself, which reports with its own origin. Not through the
    // text view's key handling: after a key it brings the caret into sight at once, which after a
    // long paste lays the whole text out in one go.
    if (event->matches(QKeySequence::Paste)) {
        paste();
        event->accept();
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
    // The text before is the one last reported, which every change that was not reported leaves
    // canonically equal: copying a long text out of the document costs more than the key itself.
    const QString before = m_reportedText;
    const bool wasComposing = hasMarkedText();
    const TranslationInputOrigin resting = m_origin;
    if (origin) m_origin = *origin;
    ++m_editDepth;
    operation();
    --m_editDepth;
    if (m_editDepth == 0) {
        const QString after = currentText();
        const bool composing = hasMarkedText();
        if (!isCanonicallyEqual(before, QStringView(after)) || wasComposing != composing) {
            m_reportedText = after;
            emit edited(after, m_origin, composing);
        }
    }
    m_origin = resting;
}

void TranslationTextView::textDidChange() {
    if (m_changingItself || m_editDepth > 0) return;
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
