/*
 * Draws three round window buttons and packs the ones not hidden to the left. Clicks act on
 * whatever top-level window holds the box, so the box needs no pointer to it. The box filters its
 * buttons' events: showing or hiding one runs the layout again, which resizes the box and emits a
 * signal if its size changed.
 */
#include "window/NativeWindowControls.h"

#include "window/design/TolvaneFocusRing.h"
#include "window/design/TolvanePalette.h"

#include <QAbstractButton>
#include <QEvent>
#include <QPainter>

namespace tolvane {

namespace {

enum class Glyph { close, minimize, maximize };

constexpr int diameter = 16;
constexpr int gap = 5;

class WindowButton : public QAbstractButton {
public:
    WindowButton(Glyph glyph, const QString& name, QWidget* parent)
        : QAbstractButton(parent), m_glyph(glyph) {
        setFixedSize(diameter, diameter);
        setAccessibleName(name);
        setFocusPolicy(Qt::TabFocus);
        // Makes Qt repaint the button when the pointer enters or leaves; the fill depends on it.
        setAttribute(Qt::WA_Hover);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        QColor fill = TolvanePalette::color(TolvanePalette::Token::hover);
        // Under the pointer the fill is twice as opaque, capped at 1: an alpha of 0.3 becomes 0.6,
        // and 0.7 becomes 1.
        if (underMouse()) fill.setAlphaF(std::min<float>(1, fill.alphaF() * 2));
        painter.setBrush(fill);
        painter.drawEllipse(QRectF(rect()));
        QPen pen(TolvanePalette::color(TolvanePalette::Token::icon), 1.3);
        pen.setCapStyle(Qt::RoundCap);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        const QPointF c = QRectF(rect()).center();
        // Half the glyph's extent: around the centre of a 16-pixel button, at 8, strokes run from
        // 4.5 to 11.5.
        constexpr qreal r = 3.5;
        switch (m_glyph) {
        case Glyph::close:
            painter.drawLine(c + QPointF(-r, -r), c + QPointF(r, r));
            painter.drawLine(c + QPointF(-r, r), c + QPointF(r, -r));
            break;
        case Glyph::minimize:
            painter.drawLine(c + QPointF(-r, 0), c + QPointF(r, 0));
            break;
        case Glyph::maximize:
            painter.drawRect(QRectF(c - QPointF(r, r), c + QPointF(r, r)));
            break;
        }
        if (TolvaneFocusRing::isShown(*this)) TolvaneFocusRing::paintEllipse(painter, QRectF(rect()));
    }

private:
    Glyph m_glyph;
};

} // namespace

void NativeWindowControls::closeUp() {
    const int top = (size.height() - diameter) / 2;
    // The margin that centres three buttons in the full box: (62 - 48 - 10) / 2 = 2. It stays the
    // same when fewer are shown.
    const int inset = (size.width() - 3 * diameter - 2 * gap) / 2;
    int x = inset;
    for (QAbstractButton* button : {m_close, m_minimize, m_maximize}) {
        // isHidden and not !isVisible: buttons must count before the window itself is shown.
        if (button->isHidden()) continue;
        button->move(x, top);
        x += diameter + gap;
    }
    // Drops the gap after the last button and adds the right margin. Three buttons leave x at 65,
    // so the width is 62; two leave it at 44, so it is 41.
    const QSize closedUp(x - gap + inset, size.height());
    // Qualified because the class's own `size` constant hides QWidget::size().
    if (closedUp == QWidget::size()) return;
    setFixedSize(closedUp);
    emit resized();
}

bool NativeWindowControls::eventFilter(QObject* watched, QEvent* event) {
    // These two events arrive even while the parent is not visible, unlike Hide and Show, so a
    // button hidden before the window opens closes up too.
    if (event->type() == QEvent::HideToParent || event->type() == QEvent::ShowToParent) closeUp();
    return QWidget::eventFilter(watched, event);
}

NativeWindowControls::NativeWindowControls(QWidget* parent) : QWidget(parent) {
    m_close = new WindowButton(Glyph::close, QStringLiteral("Close"), this);
    m_minimize = new WindowButton(Glyph::minimize, QStringLiteral("Minimize"), this);
    m_maximize = new WindowButton(Glyph::maximize, QStringLiteral("Maximize"), this);
    for (QAbstractButton* button : {m_close, m_minimize, m_maximize})
        button->installEventFilter(this);
    closeUp();
    connect(m_close, &QAbstractButton::clicked, this, [this] { window()->close(); });
    connect(m_minimize, &QAbstractButton::clicked, this, [this] { window()->showMinimized(); });
    connect(m_maximize, &QAbstractButton::clicked, this, [this] {
        QWidget* host = window();
        host->isMaximized() ? host->showNormal() : host->showMaximized();
    });
}

} // namespace tolvane
