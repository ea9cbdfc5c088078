#pragma once

#include <QIcon>
#include <QObject>
#include <QRect>

#include <optional>

class QMenu;
class QPoint;
class QSize;
class QSystemTrayIcon;

namespace tolvane {

enum class Appearance;
class DesktopColorScheme;

// Tolvane's item in the desktop's tray: the mark, drawn in one colour that stands out on the
// panel's light or dark, with the tray menu on either click. Without a tray host nothing shows,
// and the main window stays reachable by starting Tolvane again.
class StatusItem : public QObject {
    Q_OBJECT
public:
    // The panel is the desktop's, so the mark follows the desktop's colour scheme, never the
    // appearance chosen for Tolvane's own windows.
    explicit StatusItem(QMenu* menu, DesktopColorScheme& desktop, QObject* parent = nullptr);
    ~StatusItem() override;

    // The mark for a panel of that appearance, at the tray's usual sizes.
    static QIcon markIcon(Appearance appearance);
    // The appearance of the desktop's panels: light unless the desktop says dark.
    static Appearance panelAppearance(const DesktopColorScheme& desktop);

    QSystemTrayIcon* trayIcon() const { return m_tray; }
    // Where the tray host shows the item; nothing when it does not tell.
    std::optional<QRect> frame() const;
    // Where a menu of `size` opens for an item at `item`, as the desktop's own tray menus do: under
    // the item on a panel at the top of the screen, over it on one at the bottom, its leading edge
    // at the item's and kept on the screen's `area` (global coordinates).
    static QPoint menuOrigin(const QRect& item, const QSize& size, const QRect& area);

private:
    QSystemTrayIcon* m_tray;
    QMenu* m_menu;
};

} // namespace tolvane
