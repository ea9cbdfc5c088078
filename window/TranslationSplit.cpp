#include "window/TranslationSplit.h"

#include <QFontMetricsF>

#include <algorithm>

namespace tolvane {

namespace {

// The margins of the panel around its texts, and the room a result area needs beside its text.
constexpr qreal textInset = 24;
constexpr qreal resultChrome = 88;
constexpr qreal sourceChrome = 58;
constexpr qreal smallestSourceArea = 102;

bool isLineBreak(char32_t scalar) {
    switch (scalar) {
    case 0x000A:
    case 0x000B:
    case 0x000C:
    case 0x000D:
    case 0x0085:
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return false;
    }
}

} // namespace

qreal TranslationSplit::measure(const QString& text, TolvaneTextStyle style, qreal width) {
    return style.measuredHeight(text, width);
}

TranslationSplit TranslationSplit::choose(const QString& source, const QString& result, qreal width,
                                          qreal height, const Measure& measure) {
    const qreal textWidth = width - textInset;
    const qreal resultHeight = measure(result, TolvaneTextStyle::forTranslation(result), textWidth);
    if (resultHeight + resultChrome <= height / 2) return even();
    const qreal sourceHeight = measure(source, TolvaneTextStyle(5), textWidth);
    if (height / 2 >= sourceHeight + sourceChrome)
        return sourceFits(std::max(smallestSourceArea, sourceHeight + sourceChrome));
    return fortySixty();
}

qreal sourceLineWidth(const QString& text) {
    return QFontMetricsF(TolvaneTextStyle(5).font()).horizontalAdvance(text);
}

bool isTallText(const QString& text, const LineWidth& lineWidth) {
    const QString trimmed = text.trimmed();
    // Only the first scalar of each character matters; a CR LF pair starts with CR, so testing
    // every scalar of the text comes to the same answer.
    for (char32_t scalar : trimmed.toUcs4())
        if (isLineBreak(scalar)) return true;
    return lineWidth(trimmed) > 244;
}

QList<qreal> skeletonBarWidths(bool isLong, qreal width) {
    const qreal available = std::max<qreal>(width, 0);
    if (!isLong) return {std::min<qreal>(available, 244)};
    const qreal scale = available >= 12 ? std::min<qreal>((available - 12) / 402, 1) : 0;
    return {178 * scale, 224 * scale};
}

} // namespace tolvane
