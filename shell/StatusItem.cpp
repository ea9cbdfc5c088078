/*
 * Shows a tray icon, repaints it when the desktop's colour scheme changes, and opens the menu on a
 * left click. The constructor wires all of this; a click passes the rectangle from frame() to
 * menuOrigin(), which calculates with plain rectangles and needs no tray.
 */
#include "shell/StatusItem.h"

#include "platform/DesktopColorScheme.h"
#include "platform/gui/Appearance.h"
#include "window/design/TolvaneMark.h"
#include "window/design/TolvanePalette.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QSystemTrayIcon>

#include <algorithm>

namespace tolvane {

StatusItem::StatusItem(QMenu* menu, DesktopColorScheme& desktop, QObject* parent)
    : QObject(parent), m_tray(new QSystemTrayIcon(this)), m_menu(menu) {
    m_tray->setToolTip(QStringLiteral("Tolvane"));
    m_tray->setIcon(markIcon(panelAppearance(desktop)));
    // The tray icon does not take ownership of the menu, and the click handler keeps using the
    // same pointer, so the menu must outlive this item.
    m_tray->setContextMenu(menu);
    connect(&desktop, &DesktopColorScheme::changed, this,
            [this, &desktop] { m_tray->setIcon(markIcon(panelAppearance(desktop))); });
    // A tray item opens its menu on a left click too, as a menu-bar item does.
    connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // Trigger is the plain click; the context click already opens the menu through
        // setContextMenu.
        if (reason != QSystemTrayIcon::Trigger) return;
        // Placed by the item, clear of it: at the pointer the menu would cover the item itself.
        const std::optional<QRect> item = frame();
        const QScreen* screen = item ? QGuiApplication::screenAt(item->center()) : nullptr;
        if (!item || !screen) return m_menu->popup(QCursor::pos());
        m_menu->popup(menuOrigin(*item, m_menu->sizeHint(), screen->geometry()));
    });
    m_tray->show();
}

StatusItem::~StatusItem() = default;

Appearance StatusItem::panelAppearance(const DesktopColorScheme& desktop) {
    return desktop.scheme() == DesktopColorScheme::Scheme::dark ? Appearance::dark : Appearance::light;
}

QIcon StatusItem::markIcon(Appearance appearance) {
    // The mark takes the panel's text colour: dark on a light panel, light on a dark one.
    const QColor ink = appearance == Appearance::dark ? QColor(0xFC, 0xFA, 0xF7) : QColor(0x2C, 0x36, 0x33);
    QIcon icon;
    for (const int side : {16, 22, 24, 32, 48, 64}) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // An eighth is left clear on each side: at 16 pixels the margin is 2 and the mark gets 12.
        const qreal margin = side / 8.0;
        TolvaneMark::draw(painter, QRectF(0, 0, side, side).adjusted(margin, margin, -margin, -margin),
                          std::nullopt, ink);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

QPoint StatusItem::menuOrigin(const QRect& item, const QSize& size, const QRect& area) {
    const bool panelAtTop = item.center().y() < area.center().y();
    // QRect::bottom() is the last row inside, hence the + 1: an item in rows 0 to 23 puts the menu
    // at 24.
    int y = panelAtTop ? item.bottom() + 1 : item.top() - size.height();
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires; a menu taller than the screen starts at its top.
    y = std::clamp(y, area.top(), std::max(area.top(), area.bottom() + 1 - size.height()));
    // On a screen 1920 wide from 0, an item at 1900 with a menu 200 wide gives 1720.
    const int x =
        std::clamp(item.left(), area.left(), std::max(area.left(), area.right() + 1 - size.width()));
    return QPoint(x, y);
}

std::optional<QRect> StatusItem::frame() const {
    const QRect geometry = m_tray->geometry();
    if (geometry.isEmpty()) return std::nullopt;
    return geometry;
}

} // namespace tolvane
