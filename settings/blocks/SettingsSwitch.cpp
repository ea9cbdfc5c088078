/*
 * Paints a switch and turns a click into a request instead of a change. nextCheckState does
 * nothing, so the checked state moves only through setChecked, and paintEvent draws whatever that
 * state is. An unavailable switch is also disabled, and has a drawing path of its own.
 */
#include "settings/blocks/SettingsSwitch.h"

#include "window/design/TolvaneFocusRing.h"
#include "window/design/TolvanePalette.h"

#include <QPainter>

namespace tolvane {

namespace {
constexpr QSize trackSize(36, 20);
constexpr int knobInset = 2;
// Room around the track for the focus ring.
constexpr int ringMargin = 3;
} // namespace

SettingsSwitch::SettingsSwitch(const QString& label, QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    setAccessibleName(label);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);
    // The click has not toggled anything, so the opposite of the current state is the value asked
    // for: a switch that is off emits requested(true).
    connect(this, &QAbstractButton::clicked, this, [this] { emit requested(!isChecked()); });
}

void SettingsSwitch::setUnavailable(bool unavailable) {
    m_unavailable = unavailable;
    setEnabled(!unavailable);
    // setEnabled does nothing when the enabled state stays the same, so a switch that was already
    // disabled needs this to change its look.
    update();
}

QSize SettingsSwitch::sizeHint() const {
    // The margin goes on every side: 36 + 6 by 20 + 6 gives 42 by 26 px.
    return trackSize + QSize(2 * ringMargin, 2 * ringMargin);
}

void SettingsSwitch::paintEvent(QPaintEvent*) {
    using Token = TolvanePalette::Token;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track(QPointF(ringMargin, ringMargin), QSizeF(trackSize));
    const qreal radius = track.height() / 2;
    // Comes before the fading below, which would otherwise apply here too, as an unavailable
    // switch is disabled.
    if (m_unavailable) {
        paintUnavailable(painter, track);
        return;
    }
    if (!isEnabled()) painter.setOpacity(0.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(isChecked() ? TolvanePalette::color(Token::controlAccent)
                                 : TolvanePalette::color(Token::sketchSurface));
    painter.drawRoundedRect(track, radius, radius);

    // The knob is 20 - 4 = 16 px across. The track runs from x = 3 to 39, so the knob starts at 5
    // when off and at 39 - 2 - 16 = 21 when on.
    const qreal knob = track.height() - 2 * knobInset;
    const qreal x = isChecked() ? track.right() - knobInset - knob : track.left() + knobInset;
    // A faint dark circle half a pixel lower, drawn first, shows as a shadow under the white knob.
    painter.setBrush(QColor(0, 0, 0, 40));
    painter.drawEllipse(QRectF(x, track.top() + knobInset + 0.5, knob, knob));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(x, track.top() + knobInset, knob, knob));
    if (TolvaneFocusRing::isShown(*this)) TolvaneFocusRing::paint(painter, QRectF(rect()), radius + ringMargin);
}

// A dashed outline with a hollow knob, where an ordinary switch is filled: it can be
// seen, and seen not to take a press.
void SettingsSwitch::paintUnavailable(QPainter& painter, const QRectF& track) const {
    using Token = TolvanePalette::Token;
    const qreal radius = track.height() / 2;
    const QColor line = TolvanePalette::color(Token::disabledIcon);
    painter.setPen(QPen(line, 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(track.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5, radius - 0.5);
    const qreal knob = track.height() - 2 * knobInset;
    const qreal x = isChecked() ? track.right() - knobInset - knob : track.left() + knobInset;
    painter.setPen(QPen(line, 1));
    painter.drawEllipse(QRectF(x, track.top() + knobInset, knob, knob).adjusted(0.5, 0.5, -0.5, -0.5));
}

} // namespace tolvane
