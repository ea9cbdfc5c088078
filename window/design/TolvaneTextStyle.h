#pragma once

#include <QFont>
#include <QString>

#include <limits>

class QTextDocument;

namespace tolvane {

// The typography of every window: fifteen styles named by index, each a pixel size, a weight and a
// line height. Sizes are logical pixels, so text measures the same on every screen density.
//
// Lines are set at exactly the style's line height. The bundled Noto faces have taller natural
// lines than the design assumes (23 px for 17 px Noto Sans against a 22 px line), and letting them
// grow would shift every measured threshold of the layout.
class TolvaneTextStyle {
public:
    static constexpr int count = 15;

    // `index` must be 0 to 14.
    constexpr explicit TolvaneTextStyle(int index) : m_index(index) {}

    int index() const { return m_index; }
    qreal pixelSize() const;
    QFont::Weight weight() const;
    qreal lineHeight() const;

    // A new font of the style: the bundled sans-serif faces (Latin first, then CJK), never italic.
    QFont font() const;

    // Style 7 for a translation of more than 160 characters (user-perceived), style 6 otherwise.
    static TolvaneTextStyle forTranslation(const QString& text);

    // Sets the document up to lay out plain text in the style: its font, no margin, wrapping at
    // word boundaries (or anywhere for a word longer than the line), every line `lineHeight` high.
    // The text views call it again after each replacement of their text.
    void apply(QTextDocument& document) const;

    // The height `text` takes in this style at `width` (at least 1 px), rounded up to a whole pixel.
    // An empty text, and a trailing line break, take a line of their own, as in an editor. Past
    // `limit` the answer is only some height above it, found without laying out the whole text.
    qreal measuredHeight(const QString& text, qreal width,
                         qreal limit = std::numeric_limits<qreal>::infinity()) const;

    bool operator==(const TolvaneTextStyle&) const = default;

private:
    int m_index;
};

// The number of user-perceived characters (grapheme clusters): an emoji of several code points
// counts once.
int characterCount(const QString& text);

} // namespace tolvane
