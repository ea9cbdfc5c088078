/*
 * Draws a round icon button and keeps what it shows in step with its stored state. The setters and
 * the enter and leave events store a value, then ask for a repaint, refresh the tooltip or start
 * an animation. The two animations paint nothing themselves: a value change only schedules a
 * repaint, in which paintEvent() asks layers() for the images with their current opacity and scale
 * and draws them over the background circles.
 */
#include "window/design/HoverIconButton.h"

#include "window/design/TolvaneFocusRing.h"
#include "window/design/SystemImage.h"
#include "window/design/TolvaneMotion.h"
#include "window/design/TolvaneTooltip.h"

#include <QPainter>

namespace tolvane {

namespace {

using Token = TolvanePalette::Token;

// The side of the icon at scale 1. Centred in the 24 px circle, it leaves 5 px on each side.
constexpr qreal iconBox = 14;
const QString checkmark = QStringLiteral("checkmark.circle.fill");

void configure(QVariantAnimation& animation, const TimingCurve& timing) {
    animation.setDuration(static_cast<int>(timing.duration.count()));
    animation.setEasingCurve(timing.curve.easing());
}

} // namespace

HoverIconButton::HoverIconButton(const QString& systemName, const QString& help, QWidget* parent,
                                 Clock& clock)
    : QAbstractButton(parent), m_systemName(systemName), m_help(help),
      m_tooltip(new TolvaneTooltipAnchor(this, clock)) {
    TolvaneMotion::followReduceMotion(this, [this](bool reduce) { setReduceMotion(reduce); });
    // paintEvent() takes its circle from sizeHint(), hitButton() from rect(). The fixed size keeps
    // the two the same.
    setFixedSize(sizeHint());
    setAccessibleName(help);
    // Tab reaches the button but a click doesn't focus it, so the keyboard stays with the widget
    // that had it.
    setFocusPolicy(Qt::TabFocus);
    configure(m_confirmation, TolvaneMotion::iconConfirm);
    configure(m_seat, TolvaneMotion::iconSwap);
    // Equal ends give both animations a resting value before they first run: 0 for the plain icon,
    // 1 for full size. Without them layers() would read an empty value as 0 and shrink a seated
    // icon to nothing.
    m_confirmation.setStartValue(0.0);
    m_confirmation.setEndValue(0.0);
    m_seat.setStartValue(1.0);
    m_seat.setEndValue(1.0);
    connect(&m_confirmation, &QVariantAnimation::valueChanged, this, [this] { update(); });
    connect(&m_seat, &QVariantAnimation::valueChanged, this, [this] { update(); });
    // Connected before any owner's action, so the tooltip is gone before the action runs.
    connect(this, &QAbstractButton::clicked, this, [this] {
        m_tooltip->suppressedUntilPointerExit = true;
        m_tooltip->hide();
    });
}

void HoverIconButton::setSystemName(const QString& systemName) {
    if (m_systemName == systemName) return;
    m_systemName = systemName;
    if (!m_copyConfirmed && m_seatsFill.value_or(false)) {
        // start() does nothing while the animation runs, so it is stopped first; a second change
        // in quick succession then scales in from 0.9 again.
        m_seat.stop();
        m_seat.setStartValue(0.9);
        m_seat.setEndValue(1.0);
        m_seat.start();
    }
    update();
}

void HoverIconButton::setHelp(const QString& help) {
    if (m_help == help) return;
    m_help = help;
    setAccessibleName(help);
    updateTooltip();
}

void HoverIconButton::setForeground(Token foreground) {
    if (m_foreground == foreground) return;
    m_foreground = foreground;
    update();
}

void HoverIconButton::setBaseBackground(bool hasBaseBackground) {
    m_hasBaseBackground = hasBaseBackground;
    update();
}

void HoverIconButton::setShortcutKeys(const QStringList& keys) {
    if (m_keys == keys) return;
    m_keys = keys;
    updateTooltip();
}

void HoverIconButton::setCopyConfirmed(std::optional<bool> confirmed) {
    // The host repeats its state on every change of the window: a running confirmation goes on.
    if (confirmed == m_copyConfirmed) return;
    const bool wasConfirmed = m_copyConfirmed.value_or(false);
    m_copyConfirmed = confirmed;
    const double target = confirmed.value_or(false) ? 1.0 : 0.0;
    m_confirmation.stop();
    // An unset state counts as not confirmed: unset to true fades in from 0, while unset to false
    // has nothing to animate. Going back to unset jumps, as layers() then drops the checkmark
    // anyway.
    if (m_animatesConfirmation && confirmed && wasConfirmed != *confirmed) {
        m_confirmation.setStartValue(wasConfirmed ? 1.0 : 0.0);
        m_confirmation.setEndValue(target);
        m_confirmation.start();
    } else {
        m_confirmation.setStartValue(target);
        m_confirmation.setEndValue(target);
    }
    update();
}

void HoverIconButton::setReduceMotion(bool reduceMotion) {
    m_reduceMotion = reduceMotion;
    update();
}

QList<HoverIconButton::Layer> HoverIconButton::layers() const {
    if (!m_copyConfirmed) {
        const qreal scale = m_seatsFill ? m_seat.currentValue().toDouble() : 1.0;
        return {{m_systemName, 1, scale}};
    }
    // At rest the end value is the target that setCopyConfirmed() stored, so a change without
    // animation shows at once.
    const qreal progress = m_confirmation.state() == QAbstractAnimation::Running
                               ? m_confirmation.currentValue().toDouble()
                               : m_confirmation.endValue().toDouble();
    const qreal shrink = m_reduceMotion ? 0 : 0.1;
    // The icon comes first, so the checkmark is painted over it. At progress 0.25 the icon has
    // opacity 0.75 and scale 0.975, the checkmark 0.25 and 0.925.
    return {{m_systemName, 1 - progress, 1 - shrink * progress},
            {checkmark, progress, 1 - shrink * (1 - progress)}};
}

void HoverIconButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds(QPointF(0, 0), QSizeF(sizeHint()));
    painter.setPen(Qt::NoPen);
    if (m_hasBaseBackground) {
        painter.setBrush(TolvanePalette::color(Token::panel));
        painter.drawEllipse(bounds);
    }
    if (m_hovered) {
        painter.setBrush(TolvanePalette::color(Token::hover));
        painter.drawEllipse(bounds);
    }
    const QColor color = TolvanePalette::color(m_foreground);
    for (const Layer& layer : layers()) {
        if (layer.opacity <= 0) continue;
        painter.save();
        painter.setOpacity(layer.opacity);
        // The box shrinks around the centre of the circle: scale 0.9 gives a side of 12.6,
        // starting 5.7 px from the edge.
        const qreal side = iconBox * layer.scale;
        const QRectF box(bounds.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
        SystemImage::paint(painter, layer.systemName, box, color);
        painter.restore();
    }
    if (TolvaneFocusRing::isShown(*this)) TolvaneFocusRing::paintEllipse(painter, bounds);
}

void HoverIconButton::enterEvent(QEnterEvent* event) {
    QAbstractButton::enterEvent(event);
    // Set before updateTooltip(), which passes this flag on.
    m_hovered = true;
    update();
    updateTooltip();
}

void HoverIconButton::leaveEvent(QEvent* event) {
    QAbstractButton::leaveEvent(event);
    m_hovered = false;
    update();
    updateTooltip();
}

// Keeps clicks in the square's corners from pressing the button. The point (4, 4) is 8 px off the
// centre both ways, and 128 is within 144; (3, 3) gives 162 and misses.
bool HoverIconButton::hitButton(const QPoint& position) const {
    const QPointF offset = QPointF(position) - QRectF(rect()).center();
    return offset.x() * offset.x() + offset.y() * offset.y() <= 12.0 * 12.0;
}

void HoverIconButton::updateTooltip() {
    m_tooltip->update(m_help, m_keys, m_hovered);
}

} // namespace tolvane
