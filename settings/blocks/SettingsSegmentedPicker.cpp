/*
 * Joins checkable buttons into a picker whose selection changes only from outside. A click leaves
 * the check marks alone and emits chosen with the segment's index; setSelected then checks that
 * segment and unchecks the others. The picker paints the shared track, and each segment paints its
 * label over it, with a plate behind the label when checked.
 */
#include "settings/blocks/SettingsSegmentedPicker.h"

#include "window/design/AccessibleState.h"
#include "window/design/TolvaneFocusRing.h"
#include "window/design/TolvanePalette.h"
#include "window/design/TolvaneTextStyle.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>

#include <cmath>

namespace tolvane {

namespace {

constexpr TolvaneTextStyle labelStyle(2);
constexpr int segmentHeight = 24;
constexpr int padding = 12;
constexpr qreal outerRadius = 7;
constexpr int inset = 2;

// One choice in the row. It fills no background of its own, so the picker's track shows through
// wherever the plate is not drawn.
class Segment final : public QAbstractButton {
public:
    Segment(const QString& label, QWidget* parent) : QAbstractButton(parent) {
        setText(label);
        setAccessibleName(label);
        setCheckable(true);
        // One choice of several: a radio button to screen readers, not a check box.
        AccessibleState::declare(*this, AccessibleState::Kind::radio);
        setFocusPolicy(Qt::StrongFocus);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override {
        const qreal text = QFontMetricsF(labelStyle.font()).horizontalAdvance(this->text());
        // Padding goes on both sides: a label of 40.3 px gives 41 + 24 = 65 px.
        return QSize(static_cast<int>(std::ceil(text)) + 2 * padding, segmentHeight);
    }

protected:
    // Empty so that a click does not check the segment before the owner has accepted the choice.
    void nextCheckState() override {}

    void paintEvent(QPaintEvent*) override {
        using Token = TolvanePalette::Token;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
        if (isChecked()) {
            painter.setPen(QPen(TolvanePalette::color(Token::borderSubtle), 1));
            painter.setBrush(TolvanePalette::color(Token::window));
            // The half pixel centres the 1 px pen on whole pixels, which keeps the edge sharp. The
            // radius of 7 - 2 = 5 follows the track's corner at the plate's inset.
            painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), outerRadius - inset, outerRadius - inset);
        }
        // Set after the plate is drawn, so a press fades the label and the focus ring but not the
        // plate.
        if (isDown()) painter.setOpacity(0.85);
        painter.setFont(labelStyle.font());
        painter.setPen(TolvanePalette::color(isChecked() ? Token::primaryText : Token::secondaryText));
        painter.drawText(QRectF(rect()), Qt::AlignCenter, text());
        if (TolvaneFocusRing::isShown(*this)) TolvaneFocusRing::paint(painter, QRectF(rect()), outerRadius);
    }
};

} // namespace

SettingsSegmentedPicker::SettingsSegmentedPicker(const QString& title, const QStringList& segments,
                                                 QWidget* parent)
    : QWidget(parent) {
    setAccessibleName(title);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (const QString& label : segments) {
        auto* segment = new Segment(label, this);
        // Read before the append, so it is the position this segment is about to take, 0 for the
        // first.
        const int index = static_cast<int>(m_segments.size());
        connect(segment, &QAbstractButton::clicked, this, [this, index] {
            // Compares with the selection at the time of the click; clicking the selected segment
            // asks for nothing.
            if (index != m_selected) emit chosen(index);
        });
        m_segments.append(segment);
        row->addWidget(segment);
    }
}

void SettingsSegmentedPicker::setSelected(int index) {
    m_selected = index;
    // An index that matches no segment, such as -1, leaves them all unchecked. setChecked does not
    // emit clicked, so this never leads back to chosen.
    for (int i = 0; i < m_segments.size(); ++i)
        m_segments[i]->setChecked(i == index);
}

void SettingsSegmentedPicker::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(TolvanePalette::color(TolvanePalette::Token::sketchSurface));
    painter.drawRoundedRect(QRectF(rect()), outerRadius, outerRadius);
}

} // namespace tolvane
