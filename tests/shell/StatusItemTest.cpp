/*
 * Checks the tray item by what it draws and where its menu opens. The colour of the mark is read
 * from the rendered icon, so the tests cover the whole way from the desktop's colour scheme to the
 * pixels. The placement of the menu is a plain calculation on rectangles and needs no tray.
 */
#include "shell/StatusItem.h"
#include "platform/DesktopColorScheme.h"
#include "platform/gui/Appearance.h"

#include <QImage>
#include <QMenu>
#include <QSystemTrayIcon>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// The lightness of the mark's ink: the most opaque pixel of the tray icon.
int inkLightness(const StatusItem& item) {
    const QImage image = item.trayIcon()->icon().pixmap(22, 22).toImage();
    // Starts fully transparent and is replaced only by a more opaque pixel, so faint antialiased
    // edges lose to the solid ink.
    QColor ink(0, 0, 0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (const QColor pixel = image.pixelColor(x, y); pixel.alpha() > ink.alpha()) ink = pixel;
    return ink.lightness();
}

TEST(StatusItemTest, TheMarkFollowsTheDesktopsPanelsNotTolvanesOwnAppearance) {
    struct Case {
        DesktopColorScheme::Scheme desktop;
        Appearance tolvane;
        bool lightInk;
    };
    // The first and third rows set the desktop and Tolvane against each other, which shows which
    // of the two decides. A desktop without a preference gets dark ink, like a light one.
    const Case cases[] = {
        {DesktopColorScheme::Scheme::light, Appearance::dark, false},
        {DesktopColorScheme::Scheme::noPreference, Appearance::dark, false},
        {DesktopColorScheme::Scheme::dark, Appearance::light, true},
        {DesktopColorScheme::Scheme::dark, Appearance::dark, true},
    };
    for (const Case& c : cases) {
        DesktopColorScheme desktop;
        desktop.setScheme(c.desktop);
        CurrentAppearance::instance().set(c.tolvane);
        QMenu menu;
        const StatusItem item(&menu, desktop);
        EXPECT_EQ(inkLightness(item) > 128, c.lightInk) << int(c.desktop) << " " << int(c.tolvane);
    }
    // The appearance is shared by the whole process, so it is set to light again for the tests
    // that follow.
    CurrentAppearance::instance().set(Appearance::light);
}

TEST(StatusItemTest, TheMarkChangesWhenTheDesktopDoes) {
    DesktopColorScheme desktop;
    desktop.setScheme(DesktopColorScheme::Scheme::light);
    QMenu menu;
    const StatusItem item(&menu, desktop);
    EXPECT_LT(inkLightness(item), 128);
    // The item already exists at this point, so it has to notice the change and redraw its icon.
    desktop.setScheme(DesktopColorScheme::Scheme::dark);
    EXPECT_GT(inkLightness(item), 128);
}

} // namespace
} // namespace tolvane

TEST(StatusItemTest, TheMenuOpensBesideTheItemOnTheScreen) {
    const QRect screen(0, 0, 1280, 800);
    const QSize menu(200, 150);
    const struct {
        const char* name;
        QRect item;
        QPoint origin;
    } cases[] = {
        {"panel at the top", QRect(1000, 0, 24, 24), QPoint(1000, 24)},
        {"panel at the bottom", QRect(600, 776, 24, 24), QPoint(600, 626)},
        {"item at the right edge", QRect(1256, 0, 24, 24), QPoint(1080, 24)},
        {"item at the left edge, bottom", QRect(0, 776, 24, 24), QPoint(0, 626)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tolvane::StatusItem::menuOrigin(c.item, menu, screen), c.origin) << c.name;
}
