/*
 * Draws a thin line in two pieces with a round swap button between them, and keeps the button's
 * tooltip and spoken description in step with its state. Hovering and the replacing state are
 * stored separately, and both lead to updateTooltip, which works out the tooltip from the two. A
 * click puts the tooltip away and then calls the function given at construction.
 */
#include "window/TranslationDivider.h"

#include "window/ShortcutSpeech.h"
#include "window/design/AccessibleState.h"
#include "window/design/TolvaneFocusRing.h"
#include "window/design/SystemImage.h"
#include "window/design/TolvanePalette.h"
#include "window/design/TolvaneTooltip.h"

#include <QPainter>

namespace tolvane {

namespace {

// Used for the tooltip and the spoken description; no shortcut is created from them here.
const QStringList swapKeys{QStringLiteral("Ctrl"), QStringLiteral("Shift"), QStringLiteral("X")};
constexpr auto notWhileReplacing = "Not available while replacing";
constexpr QSize buttonSize{27, 24};
constexpr int lineGap = 6;
constexpr int inset = 12;

// The widget is 27 by 24, but the button is the circle of diameter 24 in its middle: painting,
// focus ring and hit test all use the smaller side.
class SwapButton : public QAbstractButton {
public:
    using QAbstractButton::QAbstractButton;
    QSize sizeHint() const override { return buttonSize; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(TolvanePalette::color(TolvanePalette::Token::window));
        const qreal diameter = std::min(width(), height());
        painter.drawEllipse(QRectF((width() - diameter) / 2, (height() - diameter) / 2, diameter, diameter));
        // Set after the circle is filled, so a disabled button fades its symbol while the disc
        // stays opaque.
        if (!isEnabled()) painter.setOpacity(0.4);
        SystemImage::paint(painter, QStringLiteral("arrow.up.arrow.down"), QRectF(4, 4, 19, 16),
                           TolvanePalette::color(TolvanePalette::Token::primaryText));
        if (TolvaneFocusRing::isShown(*this)) {
            TolvaneFocusRing::paintEllipse(painter, QRectF((width() - diameter) / 2, (height() - diameter) / 2,
                                                    diameter, diameter));
        }
    }
    // Leaves the corners out: the point (0, 0) is about 17 px from the centre, beyond the radius
    // of 12, so a press there does not count.
    bool hitButton(const QPoint& position) const override {
        return QLineF(position, rect().center()).length() <= std::min(width(), height()) / 2.0;
    }
};

} // namespace

TranslationDivider::TranslationDivider(std::function<void()> swapDirection, QWidget* parent)
    : QWidget(parent) {
    setFixedHeight(height);
    m_button = new SwapButton(this);
    m_button->setFixedSize(buttonSize);
    m_button->setAccessibleName(QStringLiteral("Swap languages"));
    // Tab reaches the button, but a click does not move the focus to it, so the focus stays where
    // it was during a swap by mouse.
    m_button->setFocusPolicy(Qt::TabFocus);
    m_tooltip = new TolvaneTooltipAnchor(m_button);
    // The tooltip follows the pointer also while the button is disabled, which Qt's enter and
    // leave events do not report.
    m_button->setAttribute(Qt::WA_Hover);
    m_button->installEventFilter(this);
    connect(m_button, &QAbstractButton::clicked, this, [this, swapDirection] {
        m_tooltip->suppressedUntilPointerExit = true;
        m_tooltip->hide();
        swapDirection();
    });
    // Gives the button its first description and tooltip, and so has to come after both objects
    // exist.
    setReplacing(false);
}

// Independent of setReplacing, which changes the explanation but does not disable the button.
void TranslationDivider::setDisabled(bool disabled) {
    m_button->setEnabled(!disabled);
}

void TranslationDivider::setReplacing(bool replacing) {
    m_replacing = replacing;
    AccessibleState::setDescription(*m_button, replacing ? QString::fromUtf8(notWhileReplacing)
                                                          : ShortcutSpeech::spokenLabel(swapKeys));
    updateTooltip();
}

// Passes the present hover state along, so the text also changes under a resting pointer when
// replacing starts or ends. While replacing, no keys are shown.
void TranslationDivider::updateTooltip() {
    if (m_replacing)
        m_tooltip->update(QString::fromUtf8(notWhileReplacing), {}, m_hovered);
    else
        m_tooltip->update(QStringLiteral("Swap languages"), swapKeys, m_hovered);
}

bool TranslationDivider::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_button && (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave)) {
        m_hovered = event->type() == QEvent::HoverEnter;
        updateTooltip();
    }
    // The hover events are only observed; the button still receives them.
    return QWidget::eventFilter(watched, event);
}

void TranslationDivider::resizeEvent(QResizeEvent*) {
    m_button->move((width() - buttonSize.width()) / 2, (height - buttonSize.height()) / 2);
}

void TranslationDivider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(TolvanePalette::color(TolvanePalette::Token::borderSubtle));
    const int y = height / 2;
    // At a width of 400 the button stands at 186: this piece covers 168 px from 12, and the other
    // 169 px from 219, up to 12 px before the edge.
    painter.drawRect(QRect(inset, y, m_button->x() - lineGap - inset, 1));
    // QRect::right() is the last pixel inside the rectangle, hence the 1 before the gap.
    const int right = m_button->geometry().right() + 1 + lineGap;
    painter.drawRect(QRect(right, y, width() - inset - right, 1));
}

} // namespace tolvane
