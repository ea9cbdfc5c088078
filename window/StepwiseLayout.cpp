#include "window/StepwiseLayout.h"

#include <QAbstractEventDispatcher>
#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimerEvent>

#include <algorithm>

namespace tolvane {

namespace {

constexpr qint64 frameNanoseconds = 16'000'000;
// How far past the laid-out text each request reaches; Qt goes on to the next of its checkpoints,
// some 90 lines further down, so a request costs a millisecond or two.
constexpr int reach = 2000;

bool isLaidOut(const QTextBlock& block) {
    return block.layout()->lineCount() > 0;
}

// The first block not laid out yet, or an invalid block once all are. The layout runs from the top
// down, so the blocks laid out are always the first ones.
QTextBlock firstUnlaidBlock(const QTextDocument& document) {
    int low = 0;
    int high = document.blockCount();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (isLaidOut(document.findBlockByNumber(middle)))
            low = middle + 1;
        else
            high = middle;
    }
    return document.findBlockByNumber(low);
}

// The document layout has two timers: the repeating one of its lazy layout and a zero-interval one
// that reports the grown size. Only the first is taken over; the second must go on as it is.
bool isLazyLayoutTimer(QObject* layout, int timerId) {
    const QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(layout->thread());
    if (!dispatcher) return false;
    const auto timers = dispatcher->registeredTimers(layout);
    return std::any_of(timers.begin(), timers.end(), [timerId](const auto& timer) {
        return timer.timerId == timerId && timer.interval > 0;
    });
}

} // namespace

StepwiseLayout::StepwiseLayout(QTextEdit& view) : QObject(&view), m_view(view) {
    m_view.document()->documentLayout()->installEventFilter(this);
    // Each blink of the caret asks where it is, which lays the text out up to it: the blinking
    // waits while the caret lies beyond the laid-out text. The control behind the view blinks it.
    for (QObject* child : m_view.children())
        if (child->inherits("QWidgetTextControl")) child->installEventFilter(this);
    const auto leaveCaret = [this] { m_caretPending = false; };
    connect(&m_view, &QTextEdit::cursorPositionChanged, this, leaveCaret);
    connect(m_view.verticalScrollBar(), &QAbstractSlider::actionTriggered, this, leaveCaret);
}

void StepwiseLayout::showCaretOnceLaidOut() {
    m_caretPending = true;
    showCaretIfLaidOut();
}

bool StepwiseLayout::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Timer) return false;
    if (watched != m_view.document()->documentLayout()) return !isCaretLaidOut();
    if (!isLazyLayoutTimer(watched, static_cast<QTimerEvent*>(event)->timerId())) return false;
    // Where this step gets nowhere, Qt's own goes on, so the layout always comes to its end.
    return step();
}

bool StepwiseLayout::step() {
    const QTextDocument& document = *m_view.document();
    QAbstractTextDocumentLayout& layout = *document.documentLayout();
    QElapsedTimer elapsed;
    elapsed.start();
    bool advanced = false;
    for (QTextBlock frontier = firstUnlaidBlock(document);
         frontier.isValid() && elapsed.nsecsElapsed() < frameNanoseconds;) {
        const int target = std::min(frontier.position() + reach, document.characterCount() - 1);
        layout.blockBoundingRect(document.findBlock(target));
        const QTextBlock next = firstUnlaidBlock(document);
        if (next == frontier) break;
        advanced = true;
        frontier = next;
    }
    showCaretIfLaidOut();
    return advanced;
}

bool StepwiseLayout::isCaretLaidOut() const {
    return isLaidOut(m_view.textCursor().block());
}

void StepwiseLayout::showCaretIfLaidOut() {
    if (!m_caretPending || !isCaretLaidOut()) return;
    m_caretPending = false;
    m_view.ensureCursorVisible();
}

} // namespace tolvane
