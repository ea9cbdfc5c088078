/*
 * Lays out and paints a row of two parts: a leading piece on the left and a wrapped label on the
 * right. The fields decide everything: setFields stores them, renews the spoken name and asks for
 * a new layout and a repaint. Measuring and painting share leadingSize, leadingFrameWidth and
 * labelWidth, so the space asked for and the space drawn in follow the same rules. The leading
 * piece is a sample if there is one, else the keys, else the "Not set" box.
 */
#include "onboarding/pages/blocks/WelcomeStep.h"

#include "onboarding/pages/blocks/WelcomeAccessibility.h"
#include "onboarding/pages/blocks/WelcomeKeycap.h"
#include "window/ShortcutSpeech.h"
#include "window/design/TolvaneFocusRing.h"
#include "window/design/TolvanePalette.h"
#include "window/design/TolvaneTextStyle.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace tolvane {

namespace {

using Token = TolvanePalette::Token;

constexpr TolvaneTextStyle labelStyle(2);
constexpr TolvaneTextStyle sampleStyle(2);
constexpr TolvaneTextStyle notSetStyle(3);
constexpr qreal keySpacing = 4;
constexpr QMarginsF sampleInsets(7, 3, 7, 3);
constexpr qreal sampleRadius = 4;
constexpr QMarginsF notSetInsets(9, 7, 9, 7);
constexpr qreal notSetRadius = 6;
// The width a label is laid out at before the step knows its own.
constexpr int preferredWidth = 238;

const QString notSetText = QStringLiteral("Not set");

qreal advance(const TolvaneTextStyle& style, const QString& text) {
    return std::ceil(QFontMetricsF(style.font()).horizontalAdvance(text));
}

} // namespace

WelcomeStep::WelcomeStep(Fields fields, QWidget* parent) : QWidget(parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // A stop of Tab, read as its one text.
    setFocusPolicy(Qt::TabFocus);
    // Marked before setFields names the widget: the name change may make the accessible interface,
    // which then has the marked kind from the start.
    WelcomeAccessibility::markAsText(*this);
    setFields(std::move(fields));
}

void WelcomeStep::setFields(Fields fields) {
    m_fields = std::move(fields);
    setAccessibleName(spokenLabel(m_fields));
    // Other keys can widen the leading frame, which narrows the label and may wrap it onto more
    // lines, so the layout has to ask for the sizes again.
    updateGeometry();
    update();
}

QString WelcomeStep::spokenLabel(const Fields& fields) {
    const QString step = QStringLiteral("Step ") + QString::number(fields.number) + QStringLiteral(", ");
    // The sample is tested before the keys here, in leadingSize and in paintLeading; the order
    // must stay the same in all three, or a step with both would be spoken, measured and drawn
    // differently.
    if (fields.selectionSample) return step + fields.label;
    // The keys are separate caps already ("Ctrl", "C"), so they are spoken cap by cap.
    const QString keys = fields.spokenKeys.value_or(ShortcutSpeech::spokenLabel(fields.keys));
    return step + keys + QStringLiteral(", ") + fields.label;
}

QSizeF WelcomeStep::leadingSize() const {
    if (m_fields.selectionSample) {
        return {advance(sampleStyle, *m_fields.selectionSample) + sampleInsets.left() + sampleInsets.right(),
                sampleStyle.lineHeight() + sampleInsets.top() + sampleInsets.bottom()};
    }
    if (!m_fields.keys.isEmpty()) {
        // There is one gap fewer than there are caps: three caps of 28 take 2 * 4 + 3 * 28 = 92.
        // The check above keeps an empty list from giving a gap of -4.
        qreal width = keySpacing * static_cast<qreal>(m_fields.keys.size() - 1);
        for (const QString& key : m_fields.keys)
            width += WelcomeKeycap::size(key).width();
        return {width, WelcomeKeycap::side};
    }
    return {advance(notSetStyle, notSetText) + notSetInsets.left() + notSetInsets.right(),
            notSetStyle.lineHeight() + notSetInsets.top() + notSetInsets.bottom()};
}

int WelcomeStep::leadingFrameWidth() const {
    // Leading pieces up to 96 wide share one frame width, so their labels start at the same x, 96
    // + 12 = 108. Keys 110 wide push their own label to 122.
    return std::max(leadingWidth, static_cast<int>(std::ceil(leadingSize().width())));
}

int WelcomeStep::labelWidth(int width) const {
    // A width of 238 leaves 238 - 96 - 12 = 130 for the label. The floor of 1 matters in a very
    // narrow row, as a QTextDocument takes a text width of -1 to mean no wrapping at all.
    return std::max(1, width - leadingFrameWidth() - spacing);
}

int WelcomeStep::heightForWidth(int width) const {
    // The taller part sets the height, and 28 is the least even for a label of one short line.
    const qreal leading = std::max<qreal>(minimumHeight, leadingSize().height());
    const qreal label = labelStyle.measuredHeight(m_fields.label, labelWidth(width));
    return static_cast<int>(std::ceil(std::max(leading, label)));
}

QSize WelcomeStep::sizeHint() const {
    return QSize(preferredWidth, heightForWidth(preferredWidth));
}

QSize WelcomeStep::minimumSizeHint() const {
    // The 1 is the narrowest label that labelWidth gives, so the usual minimum is 96 + 12 + 1 =
    // 109.
    return QSize(leadingFrameWidth() + spacing + 1, minimumHeight);
}

void WelcomeStep::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal frameWidth = leadingFrameWidth();
    paintLeading(painter, QRectF(0, 0, frameWidth, height()));

    // The same labelWidth as in heightForWidth, so the label wraps at the width its height was
    // measured for.
    const qreal width = labelWidth(this->width());
    QTextDocument document;
    document.setPlainText(m_fields.label);
    labelStyle.apply(document);
    document.setTextWidth(width);
    const qreal textHeight = std::ceil(document.documentLayout()->documentSize().height());
    painter.save();
    // Centred in height and rounded to a whole pixel: a text 17 high in a row of 28 starts at 5.5,
    // rounded to 6.
    painter.translate(frameWidth + spacing, std::round((height() - textHeight) / 2));
    QAbstractTextDocumentLayout::PaintContext context;
    // A document layout takes its text colour from this palette, not from the painter's pen.
    context.palette.setColor(QPalette::Text, TolvanePalette::color(Token::primaryText));
    document.documentLayout()->draw(&painter, context);
    painter.restore();
    // Comes after the restore, as the label's translation would shift the ring.
    TolvaneFocusRing::paintIfShown(painter, *this, 6);
}

void WelcomeStep::paintLeading(QPainter& painter, const QRectF& frame) const {
    const QSizeF size = leadingSize();
    // The box has the piece's own width, not the frame's, so a narrow piece sits at the left with
    // the spare room before the label.
    const QRectF box(frame.left(), std::round(frame.center().y() - size.height() / 2), size.width(),
                     size.height());

    if (m_fields.selectionSample) {
        QPainterPath shape;
        shape.addRoundedRect(box, sampleRadius, sampleRadius);
        painter.fillPath(shape, TolvanePalette::color(Token::selection));
        painter.setFont(sampleStyle.font());
        painter.setPen(TolvanePalette::color(Token::primaryText));
        painter.drawText(box.marginsRemoved(sampleInsets), Qt::AlignLeft | Qt::AlignVCenter,
                         *m_fields.selectionSample);
        return;
    }
    if (!m_fields.keys.isEmpty()) {
        qreal x = box.left();
        for (const QString& key : m_fields.keys) {
            const QSizeF cap = WelcomeKeycap::size(key);
            WelcomeKeycap::paint(painter, QRectF(QPointF(x, box.top()), cap), key);
            // Adds up to the width from leadingSize, apart from one last gap that nothing is drawn
            // after.
            x += cap.width() + keySpacing;
        }
        return;
    }
    QPen dashed(TolvanePalette::color(Token::borderSecondary), 1);
    // Dashes are counted in pen widths: with a pen of 1, 3 pixels drawn and 2 left open.
    dashed.setDashPattern({3, 2});
    painter.setPen(dashed);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), notSetRadius - 0.5, notSetRadius - 0.5);
    painter.setFont(notSetStyle.font());
    painter.setPen(TolvanePalette::color(Token::secondaryText));
    painter.drawText(box.marginsRemoved(notSetInsets), Qt::AlignCenter, notSetText);
}

} // namespace tolvane
