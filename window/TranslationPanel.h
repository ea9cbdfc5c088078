#pragma once

#include "window/TranslationSplit.h"

#include <QWidget>

namespace tolvane {

class SourceTranslationSection;
class TargetTranslationSection;
class TranslationDivider;

// The rounded box of the translation view: the source section on top, the target section below
// and the swap divider across the line between them.
class TranslationPanel : public QWidget {
    Q_OBJECT
public:
    struct Heights {
        qreal source;
        qreal result;
        bool operator==(const Heights&) const = default;
    };

    // The Quick Panel's source has a fixed height, its result the rest; the main window divides
    // its panel by the split.
    static Heights sectionHeights(bool expanded, const TranslationSplit& split, qreal panelHeight);

    TranslationPanel(bool expanded, SourceTranslationSection* source, TargetTranslationSection* target,
                     TranslationDivider* divider, QWidget* parent = nullptr);

    void setSplit(const TranslationSplit& split);
    const TranslationSplit& split() const { return m_split; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layOut();

    bool m_expanded;
    TranslationSplit m_split = TranslationSplit::even();
    SourceTranslationSection* m_source;
    TargetTranslationSection* m_target;
    TranslationDivider* m_divider;
};

} // namespace tolvane
