/*
 * Shows the sections as a list that paints its own rows, and turns a change of the current row
 * into `sectionChosen`. `RowDelegate` reads the section stored in each item and draws highlight,
 * symbol and title, then the focus ring. A row number doubles as the enum's value and as the index
 * into `allSettingsSections`, so the enum and that array must keep the same order.
 */
#include "settings/frame/SettingsSidebar.h"

#include "window/design/TolvaneFocusRing.h"

#include "window/design/SystemImage.h"
#include "window/design/TolvanePalette.h"
#include "window/design/TolvaneTextStyle.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyledItemDelegate>

namespace tolvane {

namespace {

using Token = TolvanePalette::Token;

constexpr int leadingInset = 12;
constexpr int trailingInset = 10;
constexpr int symbolBox = 22;
constexpr int symbolSize = 15;
constexpr int symbolGap = 6;
constexpr int selectionInset = 8;
constexpr TolvaneTextStyle titleStyle(11);

class RowDelegate final : public QStyledItemDelegate {
public:
    explicit RowDelegate(SettingsSidebar* list) : QStyledItemDelegate(list), m_list(list) {}

    // Each row takes 32 + 2 = 34 px, so the five need 170 px. The width is left at 0 because the
    // list stretches its rows to the viewport.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return QSize(0, SettingsSidebarRow::height + SettingsSidebarRow::spaceBelow);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const auto section = static_cast<SettingsSection>(index.data(Qt::UserRole).toInt());
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        // Cuts the 2 px gap off the item's area, so the highlight and the centring use the 32 px
        // row alone.
        const QRect row(option.rect.topLeft(), QSize(option.rect.width(), SettingsSidebarRow::height));
        if (selected) SettingsSidebarSelection::paint(*painter, row, m_list->hasFocus());
        SettingsSidebarRow::paint(*painter, row, section, selected);
        // The selection's tint alone hardly shows which list holds the keyboard.
        if (selected && TolvaneFocusRing::isShown(*m_list))
            TolvaneFocusRing::paint(*painter, SettingsSidebarSelection::shape(row), SettingsSidebarSelection::radius);
    }

private:
    SettingsSidebar* m_list;
};

} // namespace

void SettingsSidebarRow::paint(QPainter& painter, const QRect& row, SettingsSection section, bool isSelected) {
    painter.save();
    const QRect content = row.adjusted(leadingInset, 0, -trailingInset, 0);
    // Centres the 15 px symbol in its 22 px box: (22 - 15) / 2.0 = 3.5, so it starts at 12 + 3.5 =
    // 15.5 px. Dividing by 2.0 keeps the half pixel. The title starts at 12 + 22 + 6 = 40 px.
    const QRectF symbol(content.left() + (symbolBox - symbolSize) / 2.0,
                        content.top() + (content.height() - symbolSize) / 2.0, symbolSize, symbolSize);
    SystemImage::paint(painter, settingsSectionSymbol(section), symbol,
                       TolvanePalette::color(isSelected ? Token::primaryText : Token::icon));
    painter.setFont(titleStyle.font());
    painter.setPen(TolvanePalette::color(Token::primaryText));
    painter.drawText(content.adjusted(symbolBox + symbolGap, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     settingsSectionTitle(section));
    painter.restore();
}

// Used for both the highlight and the focus ring, so they always match. A 180 px row gives a shape
// 164 px wide, starting at 8.
QRectF SettingsSidebarSelection::shape(const QRect& row) {
    return QRectF(row).adjusted(selectionInset, 0, -selectionInset, 0);
}

void SettingsSidebarSelection::paint(QPainter& painter, const QRect& row, bool focused) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(SettingsSidebarSelection::shape(row), radius, radius);
    painter.fillPath(shape, TolvanePalette::color(focused ? Token::selection : Token::hover));
    painter.restore();
}

SettingsSidebar::SettingsSidebar(QWidget* parent) : QListWidget(parent) {
    setAccessibleName(QStringLiteral("Settings sections"));
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setItemDelegate(new RowDelegate(this));
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QListWidget { background: transparent; }"));
    for (SettingsSection section : allSettingsSections) {
        // The delegate doesn't draw this text; the list still offers it to screen readers and to
        // selection by typing.
        auto* item = new QListWidgetItem(settingsSectionTitle(section), this);
        item->setData(Qt::UserRole, static_cast<int>(section));
    }
    // Selected before the signal is connected, so construction emits no `sectionChosen`.
    setCurrentRow(0);
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
        // The row is -1 when the list has no current item, which must not reach the array.
        if (row >= 0) emit sectionChosen(allSettingsSections[static_cast<std::size_t>(row)]);
    });
}

SettingsSection SettingsSidebar::section() const {
    // No current row (-1) counts as row 0, the General section.
    return allSettingsSections[static_cast<std::size_t>(std::max(0, currentRow()))];
}

void SettingsSidebar::setSection(SettingsSection section) {
    setCurrentRow(static_cast<int>(section));
}

// The highlight's colour and the ring depend on focus, so the rows are repainted here and again
// when focus leaves.
void SettingsSidebar::focusInEvent(QFocusEvent* event) {
    QListWidget::focusInEvent(event);
    viewport()->update();
}

void SettingsSidebar::focusOutEvent(QFocusEvent* event) {
    QListWidget::focusOutEvent(event);
    viewport()->update();
}

} // namespace tolvane
