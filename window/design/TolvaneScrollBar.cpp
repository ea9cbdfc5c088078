/*
 * Builds a vertical scroll bar styled by a style sheet and puts it on a scroll area in one of two
 * ways. It can replace the area's own bar, or float above the viewport as a second bar that
 * mirrors the hidden one in both directions. The colours are written into the style sheet as text,
 * so it is rebuilt whenever the appearance changes.
 */
#include "window/design/TolvaneScrollBar.h"

#include "platform/gui/Appearance.h"
#include "window/design/TolvanePalette.h"

#include <QAbstractScrollArea>
#include <QEvent>

#include <functional>

namespace tolvane {

namespace {

using Token = TolvanePalette::Token;

// The alpha is written as a whole number from 0 to 255, so an opacity of 0.35 becomes 89.
QString rgba(const QColor& colour) {
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue())
        .arg(colour.alpha());
}

} // namespace

TolvaneScrollBar::TolvaneScrollBar(QWidget* parent) : QScrollBar(Qt::Vertical, parent) {
    applyColours();
    connect(&CurrentAppearance::instance(), &CurrentAppearance::changed, this,
            &TolvaneScrollBar::applyColours);
}

void TolvaneScrollBar::install(QAbstractScrollArea& area) {
    // Qt deletes the area's former scroll bar here, and connections made to that one go with it.
    area.setVerticalScrollBar(new TolvaneScrollBar(&area));
}

TolvaneScrollBar* TolvaneScrollBar::overlay(QAbstractScrollArea& area) {
    area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QScrollBar* model = area.verticalScrollBar();
    auto* bar = new TolvaneScrollBar(&area);
    const auto place = [&area, bar] {
        const QRect viewport = area.viewport()->geometry();
        const int width = bar->sizeHint().width();
        // QRect::right() is the last column inside the rectangle, hence the 1: a viewport 300 wide
        // at x 0 and a bar 8 wide give x 292.
        bar->setGeometry(viewport.right() + 1 - width, viewport.top(), width, viewport.height());
        bar->raise();
    };
    const auto follow = [model, bar, place] {
        // The range goes first because setValue clamps to the range the bar has at that moment.
        bar->setRange(model->minimum(), model->maximum());
        bar->setPageStep(model->pageStep());
        bar->setSingleStep(model->singleStep());
        bar->setValue(model->value());
        bar->setVisible(model->maximum() > model->minimum());
        place();
    };
    connect(model, &QScrollBar::rangeChanged, bar, follow);
    connect(model, &QScrollBar::valueChanged, bar, &QScrollBar::setValue);
    // The two connections don't loop: setValue emits nothing when the value is unchanged.
    connect(bar, &QScrollBar::valueChanged, model, &QScrollBar::setValue);
    // The area is laid out anew on every resize; the bar follows its viewport.
    class Placer final : public QObject {
    public:
        Placer(QObject* parent, std::function<void()> place) : QObject(parent), m_place(std::move(place)) {}
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Resize) m_place();
            return false;
        }

    private:
        std::function<void()> m_place;
    };
    area.viewport()->installEventFilter(new Placer(bar, place));
    // The signals report later changes only, so the first state is copied by hand.
    follow();
    return bar;
}

void TolvaneScrollBar::applyColours() {
    // The 8 px bar less 1 px at each side leaves a 6 px thumb, which the 3 px radius rounds fully
    // at its ends.
    setStyleSheet(
        QStringLiteral("QScrollBar:vertical { background: transparent; width: 8px; margin: 2px 0; }"
                       "QScrollBar::handle:vertical { background: %1; border-radius: 3px; min-height: 24px;"
                       " margin: 0 1px; }"
                       "QScrollBar::handle:vertical:hover, QScrollBar::handle:vertical:pressed"
                       " { background: %2; }"
                       "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
                       "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }")
            .arg(rgba(TolvanePalette::color(Token::disclosure)),
                 rgba(TolvanePalette::color(Token::placeholderText))));
}

} // namespace tolvane
