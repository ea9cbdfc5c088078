/*
 * Stacks the source section above the target section in a painted rounded box and lays the divider
 * over the line where they meet. A changed split and a resize both end in layOut(), which takes
 * the two shares from sectionHeights() and rounds them to whole pixels. The sections and the
 * divider are created by the caller but become children of the panel, which deletes them with
 * itself.
 */
#include "window/TranslationPanel.h"

#include "window/SourceTranslationSection.h"
#include "window/TargetTranslationSection.h"
#include "window/design/TolvanePalette.h"
#include "window/TranslationDivider.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace tolvane {

namespace {

constexpr qreal cornerRadius = 8;

} // namespace

TranslationPanel::Heights TranslationPanel::sectionHeights(bool expanded, const TranslationSplit& split,
                                                           qreal panelHeight) {
    // The Quick Panel's source keeps 140 whatever the split; the result takes the rest, 150 of the
    // 290 its window gives when nothing takes a pixel for the window's edge.
    if (!expanded) return {140, panelHeight - 140};
    const qreal half = panelHeight / 2;
    qreal source = half;
    switch (split.kind()) {
    case TranslationSplit::Kind::sourceFits:
        // A short source gets just what it needs and a long one stops at half: in a panel of 500,
        // a source height of 180 gives 180 and 320, while 300 gives 250 and 250.
        source = std::min(split.sourceHeight(), half);
        break;
    case TranslationSplit::Kind::even:
        break;
    case TranslationSplit::Kind::fortySixty:
        source = std::round(0.4 * panelHeight);
        break;
    }
    return {source, panelHeight - source};
}

TranslationPanel::TranslationPanel(bool expanded, SourceTranslationSection* source,
                                   TargetTranslationSection* target, TranslationDivider* divider,
                                   QWidget* parent)
    : QWidget(parent), m_expanded(expanded), m_source(source), m_target(target), m_divider(divider) {
    for (QWidget* child :
         {static_cast<QWidget*>(source), static_cast<QWidget*>(target), static_cast<QWidget*>(divider)})
        child->setParent(this);
    // The divider overlaps both sections, so it has to be stacked above them.
    m_divider->raise();
}

void TranslationPanel::setSplit(const TranslationSplit& split) {
    if (split == m_split) return;
    m_split = split;
    layOut();
}

void TranslationPanel::resizeEvent(QResizeEvent*) {
    layOut();
}

void TranslationPanel::layOut() {
    const Heights heights = sectionHeights(m_expanded, m_split, height());
    // Rounded once and used for the source's height, the target's top and the divider's centre,
    // which keeps the three in line: a source of 250 puts the divider's top at 240.
    const int source = qRound(heights.source);
    m_source->setGeometry(0, 0, width(), source);
    m_target->setGeometry(0, source, width(), qRound(heights.result));
    // The divider's 20 px are centred on the line between the halves.
    m_divider->setGeometry(0, source - TranslationDivider::height / 2, width(), TranslationDivider::height);
}

void TranslationPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in from each side, so the 1 px border fills whole pixels and isn't clipped at
    // the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setBrush(TolvanePalette::color(TolvanePalette::Token::panel));
    painter.setPen(QPen(TolvanePalette::color(TolvanePalette::Token::borderSubtle), 1));
    painter.drawRoundedRect(box, cornerRadius, cornerRadius);
}

} // namespace tolvane
