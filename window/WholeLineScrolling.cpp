/*
 * Rounds a text view's scroll position to multiples of one line height, and trims either its
 * viewport or its scroll range to match, depending on the remainder mode. Resize events and scroll
 * bar signals drive the rounding. The line height is asked for again on each pass and never
 * stored, but a change of it sends no signal here, so the caller has to run refresh() afterwards.
 */
#include "window/WholeLineScrolling.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollBar>
#include <QTextEdit>

#include <utility>

namespace tolvane {

WholeLineScrolling::WholeLineScrolling(QTextEdit* view, std::function<int()> lineHeight,
                                       ApplyMargins applyMargins, Remainder remainder)
    : QObject(view), m_view(view), m_lineHeight(std::move(lineHeight)),
      m_applyMargins(std::move(applyMargins)), m_remainder(remainder) {
    m_view->installEventFilter(this);
    QScrollBar* bar = m_view->verticalScrollBar();
    // The view sets the range from its text's height whenever that or its size changes.
    if (m_remainder == Remainder::nextLine)
        connect(bar, &QScrollBar::rangeChanged, this, &WholeLineScrolling::endOnLine);
    connect(bar, &QScrollBar::sliderReleased, this, &WholeLineScrolling::restOnLine);
    connect(bar, &QScrollBar::valueChanged, this, [this, bar] {
        // While the slider is held, the text follows the pointer unrounded; its release signal
        // does the rounding then.
        if (!bar->isSliderDown()) restOnLine();
    });
    // The fade at the bottom comes and goes as the reader scrolls; a scroll would move it along.
    connect(bar, &QScrollBar::valueChanged, m_view->viewport(), qOverload<>(&QWidget::update));
    connect(bar, &QScrollBar::rangeChanged, m_view->viewport(), qOverload<>(&QWidget::update));
    refresh();
}

void WholeLineScrolling::setMargins(int top, int bottom) {
    m_top = top;
    m_bottom = bottom;
    refresh();
}

void WholeLineScrolling::refresh() {
    const int line = std::max(1, m_lineHeight());
    const int frame = 2 * m_view->frameWidth();
    const int available = m_view->height() - frame - m_top - m_bottom;
    // With 100 px available and 18 px lines, 100 % 18 = 10 px go to the bottom margin and five
    // whole lines stay visible. A view no taller than one line is left uncut.
    const int cut = available > line && m_remainder == Remainder::empty ? available % line : 0;
    const QMargins wanted(0, m_top, 0, m_bottom + cut);
    // QTextEdit's scroll steps are 20 px; a wheel notch then moves by three whole lines.
    m_view->verticalScrollBar()->setSingleStep(line);
    if (m_applied == wanted) return;
    m_applied = wanted;
    m_applyMargins(wanted);
}

void WholeLineScrolling::restOnLine() {
    QScrollBar* bar = m_view->verticalScrollBar();
    const int line = std::max(1, m_lineHeight());
    const int value = bar->value();
    // Rounds to the nearest line: with 18 px lines, 40 rests at 36 and 46 at 54. setValue()
    // signals valueChanged and so leads back here, where an already rested value ends the loop.
    const int rested = std::min(bar->maximum(), (value + line / 2) / line * line);
    if (rested != value) bar->setValue(rested);
}

void WholeLineScrolling::endOnLine() {
    QScrollBar* bar = m_view->verticalScrollBar();
    const int line = std::max(1, m_lineHeight());
    const int lines = (bar->maximum() + line - 1) / line;
    // With 18 px lines a maximum of 100 becomes 108. Setting it fires rangeChanged again, and this
    // check stops the second pass.
    if (lines * line != bar->maximum()) bar->setMaximum(lines * line);
}

bool WholeLineScrolling::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_view && event->type() == QEvent::Resize) refresh();
    return false;
}

void WholeLineScrolling::paintBottomFade(QPainter& painter, const QTextEdit& view, qreal lineHeight,
                                         QColor background) {
    const QScrollBar* bar = view.verticalScrollBar();
    if (bar->value() >= bar->maximum()) return;
    const QWidget* viewport = view.viewport();
    const QRectF fade(0, viewport->height() - lineHeight, viewport->width(), lineHeight);
    QLinearGradient gradient(fade.topLeft(), fade.bottomLeft());
    background.setAlphaF(0);
    gradient.setColorAt(0, background);
    background.setAlphaF(1);
    // The fade is solid from 85% of the line's height down.
    gradient.setColorAt(0.85, background);
    painter.fillRect(fade, gradient);
}

} // namespace tolvane
