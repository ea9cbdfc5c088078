/*
 * Works out the translation view's sizes by plain arithmetic, without touching a widget:
 * splitSpace() gives the room for choosing a split, and sectionHeights() turns a split into two
 * heights.
 */
#include "window/TranslationPanelLayout.h"

#include "window/TranslationSidebar.h"

#include <algorithm>
#include <cmath>

namespace tolvane::TranslationPanelLayout {

qreal panelHeight(qreal contentHeight) {
    return contentHeight - columnChrome;
}

SectionHeights sectionHeights(bool expanded, const TranslationSplit& split, qreal panelHeight) {
    // Both the split and `panelHeight` are ignored here.
    if (!expanded) return {quickPanelSource, quickPanelResult};
    qreal source = panelHeight / 2;
    switch (split.kind()) {
    case TranslationSplit::Kind::sourceFits:
        source = std::min(split.sourceHeight(), panelHeight / 2);
        break;
    case TranslationSplit::Kind::even:
        break;
    case TranslationSplit::Kind::fortySixty:
        // Halves round away from zero.
        source = std::round(0.4 * panelHeight);
        break;
    }
    return {source, panelHeight - source};
}

QSizeF splitSpace(const QSizeF& contentSize, bool isSidebarVisible) {
    const qreal sidebar = isSidebarVisible ? TranslationSidebar::sidebarWidth : 0;
    // With no sidebar, a content area of 800 × 560 leaves 776 × 500.
    return {contentSize.width() - sidebar - 2 * columnPadding, contentSize.height() - columnChrome};
}

} // namespace tolvane::TranslationPanelLayout
