#pragma once

#include "window/design/TolvaneTextStyle.h"

#include <QList>
#include <QString>

#include <functional>

namespace tolvane {

// How the main window's translation panel divides its height between source and result once a
// translation has arrived.
class TranslationSplit {
public:
    enum class Kind {
        sourceFits, // the source area gets `sourceHeight`, at most half the height
        even,       // half and half
        fortySixty, // the source area gets 40 % of the height, rounded to a whole pixel
    };

    // The height `text` takes in `style` at `width`, exact up to `limit` and only known to be above
    // it beyond; `TolvaneTextStyle::measuredHeight` in the app.
    using Measure = std::function<qreal(const QString& text, TolvaneTextStyle style, qreal width, qreal limit)>;
    static qreal measure(const QString& text, TolvaneTextStyle style, qreal width, qreal limit);

    static TranslationSplit sourceFits(qreal height) { return TranslationSplit(Kind::sourceFits, height); }
    static TranslationSplit even() { return TranslationSplit(Kind::even, 0); }
    static TranslationSplit fortySixty() { return TranslationSplit(Kind::fortySixty, 0); }

    // `width` and `height` are the space available to the panel.
    static TranslationSplit choose(const QString& source, const QString& result, qreal width, qreal height,
                                   const Measure& measure = &TranslationSplit::measure);

    Kind kind() const { return m_kind; }
    qreal sourceHeight() const { return m_sourceHeight; }

    // Payloads compare as floating-point numbers, so a NaN height equals nothing.
    bool operator==(const TranslationSplit& other) const {
        return m_kind == other.m_kind &&
               (m_kind != Kind::sourceFits || m_sourceHeight == other.m_sourceHeight);
    }

private:
    TranslationSplit(Kind kind, qreal sourceHeight) : m_kind(kind), m_sourceHeight(sourceHeight) {}

    Kind m_kind;
    qreal m_sourceHeight;
};

// Whether the loading skeleton stands for a long text (two bars) or a short one (one bar).
struct TranslationSkeletonLayout {
    bool isLong = false;
};

// The width of `text` on one line in the source's font (17 px regular); measured in the app.
using LineWidth = std::function<qreal(const QString& text)>;
qreal sourceLineWidth(const QString& text);

// A text counts as long when, trimmed, it holds a line break or is wider than 244 px on one line.
bool isTallText(const QString& text, const LineWidth& lineWidth = &sourceLineWidth);

// The skeleton's bar widths for the available width, in order.
QList<qreal> skeletonBarWidths(bool isLong, qreal width);

} // namespace tolvane
