/*
 * Draws a selectable row with a trash button that appears on demand. Pointer and focus events,
 * both the row's own and those filtered from its two buttons, lead to `updateRemoval`, which works
 * out from `isActive` whether the trash button takes clicks and which opacity it heads for. The
 * trash button reads opacity and hover from the row when painted, so a change to either must be
 * followed by the button's `update()`. Clicks leave through the two callbacks given at
 * construction.
 */
#include "window/sidebar/TranslationSidebarRow.h"

#include "window/design/AccessibleState.h"
#include "window/design/TolvaneFocusRing.h"
#include "window/design/SystemImage.h"
#include "window/design/TolvaneMotion.h"
#include "window/design/TolvanePalette.h"
#include "window/design/TolvaneTextStyle.h"
#include "window/design/TolvaneTooltip.h"

#include <QAbstractButton>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace tolvane {

namespace {

constexpr TolvaneTextStyle titleStyle(11);
constexpr qreal cornerRadius = 8;
constexpr int removalSide = 24;
constexpr qreal trashPointSize = 12;
// The title's insets inside the select button.
constexpr qreal titleLeading = 8;
constexpr qreal titleTrailing = 4;
constexpr UnitCurve fadeCurve({0.25, 0.1}, {0.25, 1});
constexpr int fadeMilliseconds = 120;

// The row's text as a plain button; the whole of its rectangle takes clicks.
class SelectButton final : public QAbstractButton {
public:
    explicit SelectButton(QWidget* parent) : QAbstractButton(parent) {
        // With Tab focus alone a mouse click does not move the focus here, so a clicked row does
        // not stay active once the pointer has left.
        setFocusPolicy(Qt::TabFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFixedHeight(TranslationSidebarRow::rowHeight);
        AccessibleState::declare(*this, AccessibleState::Kind::selection);
    }

protected:
    // Return chooses the row as Space does, before the window's Return shortcuts see the key.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride && isReturn(*static_cast<QKeyEvent*>(event))) {
            event->accept();
            return true;
        }
        return QAbstractButton::event(event);
    }

    void keyPressEvent(QKeyEvent* event) override {
        if (isReturn(*event)) {
            click();
            return;
        }
        QAbstractButton::keyPressEvent(event);
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setFont(titleStyle.font());
        painter.setPen(TolvanePalette::color(TolvanePalette::Token::primaryText));
        const QRectF box = QRectF(rect()).adjusted(titleLeading, 0, -titleTrailing, 0);
        // One line only; a long title loses its end.
        const QString shown = QFontMetricsF(painter.font()).elidedText(text(), Qt::ElideRight, box.width());
        painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
        TolvaneFocusRing::paintIfShown(painter, *this, cornerRadius);
    }

private:
    // The number pad's Enter carries the keypad modifier, so that one is ignored. Any other
    // modifier, as in Ctrl+Return, gives false and leaves the key to the window's shortcuts.
    static bool isReturn(const QKeyEvent& event) {
        return (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) &&
               !(event.modifiers() & ~Qt::KeypadModifier);
    }
};

// The trash button: a circle that fills while the pointer is on it, and the trash image.
class RemoveButton final : public QAbstractButton {
public:
    // The row is still initialising its members when it makes this button, so the constructor only
    // stores the reference; it is first read on painting.
    RemoveButton(const TranslationSidebarRow& row, QWidget* parent) : QAbstractButton(parent), m_row(row) {
        setFocusPolicy(Qt::TabFocus);
        setFixedSize(removalSide, removalSide);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // At zero opacity nothing is drawn, but the button keeps its place in the layout, so the
        // title's width does not change, and Tab can still reach it.
        if (m_row.removalOpacity() <= 0) return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(m_row.removalOpacity());
        if (m_row.isRemovalHovered()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(TolvanePalette::color(TolvanePalette::Token::hover));
            painter.drawEllipse(QRectF(rect()));
        }
        const QRectF image(QPointF(0, 0), QSizeF(trashPointSize, trashPointSize));
        // In the 24 by 24 button the centre is (12, 12) and the image's own is (6, 6), so the
        // image moves by 6 each way and covers 6 to 18.
        SystemImage::paint(painter, QStringLiteral("trash"),
                           image.translated(QRectF(rect()).center() - image.center()),
                           TolvanePalette::color(TolvanePalette::Token::icon));
        if (TolvaneFocusRing::isShown(*this)) TolvaneFocusRing::paintEllipse(painter, QRectF(rect()));
    }

private:
    const TranslationSidebarRow& m_row;
};

} // namespace

// Members initialise in the order the class declares them, so the tooltip anchor, which takes
// `m_removeButton`, must stay declared after it. Making the select button first also puts it first
// in the Tab order.
TranslationSidebarRow::TranslationSidebarRow(QString title, QString tooltip, bool isSelected,
                                             QString removalLabel, std::function<void()> select,
                                             std::function<void()> remove, QWidget* parent, Clock& clock)
    : QWidget(parent), m_title(std::move(title)), m_isSelected(isSelected),
      m_removalLabel(std::move(removalLabel)), m_selectButton(new SelectButton(this)),
      m_removeButton(new RemoveButton(*this, this)),
      m_removalTooltip(new TolvaneTooltipAnchor(m_removeButton, clock)) {
    TolvaneMotion::followReduceMotion(this, [this](bool reduce) { setReduceMotion(reduce); });
    setFixedHeight(rowHeight);
    setAttribute(Qt::WA_Hover);

    m_selectButton->setText(m_title);
    m_selectButton->setToolTip(tooltip);
    m_selectButton->setAccessibleName(m_title);

    m_removeButton->setAccessibleName(m_removalLabel + QStringLiteral(": ") + m_title);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 4, 0);
    layout->setSpacing(0);
    layout->addWidget(m_selectButton);
    layout->addWidget(m_removeButton, 0, Qt::AlignVCenter);

    // The callbacks run unchecked, so both must be callable: an empty `std::function` would throw.
    connect(m_selectButton, &QAbstractButton::clicked, this, [select = std::move(select)] { select(); });
    connect(m_removeButton, &QAbstractButton::clicked, this, [remove = std::move(remove)] { remove(); });
    // The buttons' focus and pointer events go to them and not to the row, so it watches them
    // through `eventFilter`.
    m_selectButton->installEventFilter(this);
    m_removeButton->installEventFilter(this);

    updateRemoval(false);
    setSelected(isSelected);
}

// There is no early return for an equal value: the constructor calls this with the value already
// stored, to pass it on to the button's accessible state.
void TranslationSidebarRow::setSelected(bool isSelected) {
    m_isSelected = isSelected;
    AccessibleState::set(*m_selectButton, isSelected);
    update();
}

std::optional<TranslationSidebarRow::Action> TranslationSidebarRow::keyboardFocus() const {
    if (m_selectButton->hasFocus()) return Action::select;
    if (m_removeButton->hasFocus()) return Action::remove;
    return std::nullopt;
}

bool TranslationSidebarRow::isActive() const {
    return m_isHovered || keyboardFocus().has_value();
}

// The selection lies under the buttons, which are child widgets and paint no background across the
// row.
void TranslationSidebarRow::paintEvent(QPaintEvent*) {
    if (!m_isSelected) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    painter.fillPath(shape, TolvanePalette::color(TolvanePalette::Token::selection));
}

void TranslationSidebarRow::enterEvent(QEnterEvent*) {
    setHovered(true);
}

// Moving from the row onto one of its buttons sends the row no leave event, so it stays hovered
// there.
void TranslationSidebarRow::leaveEvent(QEvent*) {
    setHovered(false);
    setRemovalHovered(false);
}

bool TranslationSidebarRow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    // Qt moves the focus before it sends either event, so `keyboardFocus` already gives the new
    // state. Tabbing from one button to the other thus keeps the row active throughout.
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        // Focus shows and hides the trash button at once: only the pointer fades it.
        updateRemoval(false);
        break;
    case QEvent::Enter:
        if (watched == m_removeButton) setRemovalHovered(true);
        break;
    case QEvent::Leave:
        if (watched == m_removeButton) setRemovalHovered(false);
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void TranslationSidebarRow::setHovered(bool hovered) {
    if (m_isHovered == hovered) return;
    m_isHovered = hovered;
    updateRemoval(!m_reduceMotion);
}

void TranslationSidebarRow::setRemovalHovered(bool hovered) {
    if (m_isRemovalHovered == hovered) return;
    m_isRemovalHovered = hovered;
    m_removeButton->update();
    // A press does not hide this tooltip: the pointer still rests on the button.
    m_removalTooltip->update(m_removalLabel, {}, isActive() && m_isRemovalHovered);
}

void TranslationSidebarRow::updateRemoval(bool animated) {
    const bool active = isActive();
    // An invisible trash button lets clicks through to the row, where they do nothing.
    m_removeButton->setAttribute(Qt::WA_TransparentForMouseEvents, !active);
    m_removalTooltip->update(m_removalLabel, {}, active && m_isRemovalHovered);
    const qreal target = active ? 1 : 0;
    // Stopped in both cases: a fade left running would overwrite an opacity set at once. If focus
    // arrives at 0.4 during a fade-in, the fade ends and the opacity jumps to 1.
    if (m_fade) m_fade->stop();
    if (animated && m_removalOpacity != target) {
        // Made on the first hover only: most rows of a long list are never hovered.
        if (!m_fade) {
            m_fade = new QVariantAnimation(this);
            m_fade->setDuration(fadeMilliseconds);
            m_fade->setEasingCurve(fadeCurve.easing());
            connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
                m_removalOpacity = value.toReal();
                m_removeButton->update();
            });
        }
        // Starting from the current opacity avoids a jump: if the pointer leaves at 0.4, the
        // button fades from 0.4 to 0, still over the full 120 ms.
        m_fade->setStartValue(m_removalOpacity);
        m_fade->setEndValue(target);
        m_fade->start();
    } else {
        m_removalOpacity = target;
        m_removeButton->update();
    }
}

} // namespace tolvane
