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

qreal TranslationSplit::measure(const QString& text, TolvaneTextStyle style, qreal width, qreal limit) {
    return style.measuredHeight(text, width, limit);
}

TranslationSplit TranslationSplit::choose(const QString& source, const QString& result, qreal width,
                                          qreal height, const Measure& measure) {
    const qreal textWidth = width - textInset;
    // Only heights up to half the panel decide anything, so longer texts are not measured out.
    const qreal resultHeight =
        measure(result, TolvaneTextStyle::forTranslation(result), textWidth, height / 2 - resultChrome);
    if (resultHeight + resultChrome <= height / 2) return even();
    const qreal sourceHeight = measure(source, TolvaneTextStyle(5), textWidth, height / 2 - sourceChrome);
    if (height / 2 >= sourceHeight + sourceChrome)
        return sourceFits(std::max(smallestSourceArea, sourceHeight + sourceChrome));
    return fortySixty();
}

qreal sourceLineWidth(const QString& text) {
    return QFontMetricsF(TolvaneTextStyle(5).font()).horizontalAdvance(text);
}

bool isTallText(const QString& text, const LineWidth& lineWidth) {
    const QString trimmed = text.trimmed();
    // Every line break is a single UTF-16 unit, and only the first scalar of each character
    // matters; a CR LF pair starts with CR, so testing every unit comes to the same answer.
    for (QChar unit : trimmed)
        if (isLineBreak(unit.unicode())) return true;
    // A beginning already wider than the limit decides it, so a long text is not measured out.
    constexpr qsizetype enough = 256;
    if (trimmed.size() > enough && lineWidth(trimmed.first(enough)) > 244) return true;
    return lineWidth(trimmed) > 244;
}

QList<qreal> skeletonBarWidths(bool isLong, qreal width) {
    const qreal available = std::max<qreal>(width, 0);
    if (!isLong) return {std::min<qreal>(available, 244)};
    const qreal scale = available >= 12 ? std::min<qreal>((available - 12) / 402, 1) : 0;
    return {178 * scale, 224 * scale};
}

} // namespace tolvane
