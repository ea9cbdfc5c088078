#include "window/design/TolvaneTextStyle.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <array>
#include <cmath>

namespace tolvane {

namespace {

struct StyleValues {
    qreal pixelSize;
    QFont::Weight weight;
    qreal lineHeight;
};

constexpr std::array<StyleValues, TolvaneTextStyle::count> styles{{
    {26, QFont::DemiBold, 32}, // 0
    {13, QFont::DemiBold, 16}, // 1
    {13, QFont::Normal, 16},   // 2
    {11, QFont::Normal, 14},   // 3
    {12, QFont::DemiBold, 16}, // 4
    {17, QFont::Normal, 22},   // 5
    {22, QFont::Normal, 26},   // 6
    {17, QFont::Normal, 22},   // 7
    {22, QFont::Normal, 26},   // 8
    {10, QFont::DemiBold, 13}, // 9
    {11, QFont::Bold, 14},     // 10
    {13, QFont::Medium, 16},   // 11
    {13, QFont::Normal, 18},   // 12
    {13, QFont::DemiBold, 18}, // 13
    {17, QFont::DemiBold, 22}, // 14
}};

const StyleValues& valuesOf(int index) {
    return styles.at(static_cast<size_t>(index));
}

} // namespace

qreal TolvaneTextStyle::pixelSize() const {
    return valuesOf(m_index).pixelSize;
}
QFont::Weight TolvaneTextStyle::weight() const {
    return valuesOf(m_index).weight;
}
qreal TolvaneTextStyle::lineHeight() const {
    return valuesOf(m_index).lineHeight;
}

QFont TolvaneTextStyle::font() const {
    QFont font;
    // Named faces rather than the desktop's default, so that text is laid out alike everywhere;
    // Noto Sans CJK JP also carries the Hangul that Korean needs; Noto Color Emoji draws emoji,
    // which neither text face has.
    font.setFamilies({QStringLiteral("Noto Sans"), QStringLiteral("Noto Sans CJK JP"),
                      QStringLiteral("Noto Color Emoji")});
    font.setPixelSize(static_cast<int>(pixelSize()));
    font.setWeight(weight());
    font.setItalic(false);
    // Hinting can change glyph advances with the desktop's font settings, and so where lines break.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

TolvaneTextStyle TolvaneTextStyle::forTranslation(const QString& text) {
    // Only the first 161 characters count. A boundary finder reads its whole text up front, so it is
    // given a growing beginning: a boundary before the beginning's end is one of the whole text.
    for (qsizetype length = 1024;; length *= 4) {
        const bool whole = length >= text.size();
        const QString beginning = whole ? text : text.first(length);
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, beginning);
        int count = 0;
        qsizetype boundary = 0;
        while (count <= 160 && (boundary = finder.toNextBoundary()) != -1 && (whole || boundary < length))
            ++count;
        if (count > 160) return TolvaneTextStyle(7);
        if (whole) return TolvaneTextStyle(6);
    }
}

void TolvaneTextStyle::apply(QTextDocument& document) const {
    document.setDefaultFont(font());
    document.setDocumentMargin(0);
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document.setDefaultTextOption(option);

    // Formatting is no edit the user could undo; turning undo off for it also empties the
    // document's undo history, which a replaced text wants anyway.
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    QTextBlockFormat format;
    format.setLineHeight(lineHeight(), QTextBlockFormat::FixedHeight);
    QTextCursor cursor(&document);
    cursor.select(QTextCursor::Document);
    cursor.mergeBlockFormat(format);
    document.setUndoRedoEnabled(undo);
}

qreal TolvaneTextStyle::measuredHeight(const QString& text, qreal width, qreal limit) const {
    // No beginning of a text takes more lines than the whole text, so a growing beginning that
    // already passes the limit answers for all of it: a long text costs what fills the limit.
    for (qsizetype length = 4096;; length *= 2) {
        const bool whole = length >= text.size();
        QTextDocument document;
        document.setUndoRedoEnabled(false);
        apply(document);
        document.setTextWidth(std::max<qreal>(1, width));
        // Inserted after the block format is set, so every line takes it and is laid out once.
        QTextCursor(&document).insertText(whole ? text : text.first(length));
        const qreal height = std::ceil(document.documentLayout()->documentSize().height());
        if (whole || height > limit) return height;
    }
}

int characterCount(const QString& text) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

} // namespace tolvane
