#pragma once

#include "window/TranslationSplit.h"

#include <QSizeF>

// How a translation view shares its height between the header, the source and the result.
namespace tolvane::TranslationPanelLayout {

// The main column's padding (12 above and below), the header (24) and the spacing under it (12).
inline constexpr qreal columnChrome = 60;
// The column's padding on either side.
inline constexpr qreal columnPadding = 12;
// The Quick Panel's fixed sections.
inline constexpr qreal quickPanelSource = 140;
inline constexpr qreal quickPanelResult = 150;

struct SectionHeights {
    qreal source;
    qreal result;
    bool operator==(const SectionHeights&) const = default;
};

// The translation panel's height in a content area of `contentHeight`.
qreal panelHeight(qreal contentHeight);

// The Quick Panel (`expanded` false) keeps fixed sections; the main window divides its panel by
// `split`, the source never taking more than half.
SectionHeights sectionHeights(bool expanded, const TranslationSplit& split, qreal panelHeight);

// The room `TranslationSplit::choose` measures in: the content less the sidebar while it shows,
// the column's padding and the header.
QSizeF splitSpace(const QSizeF& contentSize, bool isSidebarVisible);

} // namespace tolvane::TranslationPanelLayout
