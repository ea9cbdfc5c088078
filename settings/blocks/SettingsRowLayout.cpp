/*
 * Measures and places a label and its controls through one function, frames, so the size hint, the
 * height for a width and the placement follow the same rule. children() wraps each layout item in
 * a callback that frames can ask for an ideal size or for the height at a width.
 */
#include "settings/blocks/SettingsRowLayout.h"

#include <QWidget>

#include <cmath>

namespace tolvane {

std::optional<SettingsRowLayout::Frames> SettingsRowLayout::frames(std::optional<qreal> width,
                                                                   const QList<Child>& children) {
    if (children.size() != 2) return std::nullopt;
    const Child& label = children[0];
    const QSizeF controls = children[1].sizeThatFits(std::nullopt);
    const qreal cw = controls.width();
    const qreal ch = controls.height();
    // With no width proposed, a 200 px label and 80 px controls make a row of 200 + 16 + 80 = 296
    // px.
    const qreal rowWidth = width ? *width : label.sizeThatFits(std::nullopt).width() + gap + cw;

    // Written so that an undefined width compares false and stays side by side.
    if (rowWidth - cw - gap < minimumLabelWidth) {
        // With 80 px controls, a 250 px row would leave the label 154 px, under the 160 minimum,
        // so it stacks. The label is then measured at the full row width.
        const qreal lh = label.sizeThatFits(rowWidth).height();
        return Frames{QSizeF(rowWidth, lh + stackedGap + ch), QRectF(0, 0, rowWidth, lh),
                      QRectF(0, lh + stackedGap, cw, ch)};
    }
    const qreal lw = rowWidth - cw - gap;
    // Measured at the narrowed width, since wrapping can add lines. The shorter child is centred:
    // a 40 px label puts 20 px controls at y = 10.
    const qreal lh = label.sizeThatFits(lw).height();
    const qreal height = std::max(lh, ch);
    return Frames{QSizeF(rowWidth, height), QRectF(0, (height - lh) / 2, lw, lh),
                  QRectF(rowWidth - cw, (height - ch) / 2, cw, ch)};
}

SettingsRowLayout::SettingsRowLayout(QWidget* parent) : QLayout(parent) {
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
}

SettingsRowLayout::~SettingsRowLayout() {
    // The layout owns its items; one removed with takeAt belongs to the caller and is not deleted
    // here.
    qDeleteAll(m_items);
}

void SettingsRowLayout::addItem(QLayoutItem* item) {
    m_items.append(item);
}

QLayoutItem* SettingsRowLayout::itemAt(int index) const {
    // Qt walks a layout until it gets null, so an index past the end must return it.
    return index >= 0 && index < m_items.size() ? m_items[index] : nullptr;
}

QLayoutItem* SettingsRowLayout::takeAt(int index) {
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

QList<SettingsRowLayout::Child> SettingsRowLayout::children() const {
    QList<Child> children;
    for (QLayoutItem* item : m_items) {
        children.append(Child{[item](std::optional<qreal> width) {
            const QSize ideal = item->sizeHint();
            if (!width) return QSizeF(ideal);
            const int offered = static_cast<int>(std::floor(*width));
            const int height = item->hasHeightForWidth() ? item->heightForWidth(offered) : ideal.height();
            return QSizeF(*width, height);
        }});
    }
    return children;
}

QSize SettingsRowLayout::sizeHint() const {
    const auto computed = frames(std::nullopt, children());
    return computed ? computed->size.toSize() : QSize();
}

QSize SettingsRowLayout::minimumSize() const {
    // The row can always stack, so it needs only the controls' width.
    if (m_items.size() != 2) return QSize();
    return QSize(m_items[1]->sizeHint().width(), 0);
}

int SettingsRowLayout::heightForWidth(int width) const {
    const auto computed = frames(width, children());
    return computed ? static_cast<int>(std::ceil(computed->size.height())) : 0;
}

void SettingsRowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    const auto computed = frames(rect.width(), children());
    if (!computed) return;
    const auto place = [&rect](QLayoutItem* item, const QRectF& frame) {
        // The frames start at the row's own origin, so they are shifted to where the rectangle
        // lies.
        const QPointF origin = rect.topLeft() + frame.topLeft();
        item->setGeometry(QRect(qRound(origin.x()), qRound(origin.y()), qRound(frame.width()),
                                qRound(frame.height())));
    };
    place(m_items[0], computed->label);
    place(m_items[1], computed->controls);
}

} // namespace tolvane
