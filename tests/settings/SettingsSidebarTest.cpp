/*
 * Checks that each section has a title and a symbol the app can draw, and that the Down and End
 * keys walk the sidebar in section order. The second test reads the result both from the sidebar's
 * current section and from a signal spy, so selection and notification have to agree.
 */
#include "settings/frame/SettingsSidebar.h"
#include "window/design/SystemImage.h"

#include <QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace tolvane;

TEST(SettingsSidebarTest, EverySectionHasATitleAndADrawnSymbol) {
    for (SettingsSection section : allSettingsSections) {
        EXPECT_FALSE(settingsSectionTitle(section).isEmpty());
        // An unknown name would reach the screen as the dashed placeholder square.
        EXPECT_TRUE(SystemImage::isKnown(settingsSectionSymbol(section)))
            << settingsSectionSymbol(section).toStdString();
    }
    // Shortcuts here are spelled with key names; the other platform's command-key glyph means nothing.
    EXPECT_EQ(settingsSectionSymbol(SettingsSection::shortcuts), "keyboard");
}

TEST(SettingsSidebarTest, TheKeyboardMovesThroughTheSectionsInOrder) {
    SettingsSidebar sidebar;
    sidebar.resize(180, 300);
    sidebar.show();
    QSignalSpy chosen(&sidebar, &SettingsSidebar::sectionChosen);
    EXPECT_EQ(sidebar.section(), SettingsSection::general);

    QTest::keyClick(&sidebar, Qt::Key_Down);
    QTest::keyClick(&sidebar, Qt::Key_Down);
    EXPECT_EQ(sidebar.section(), SettingsSection::selectedText);
    QTest::keyClick(&sidebar, Qt::Key_End);
    EXPECT_EQ(sidebar.section(), SettingsSection::about);
    // Two Downs and one End make three signals; the section the sidebar starts on is not among
    // them.
    ASSERT_EQ(chosen.count(), 3);
    EXPECT_EQ(chosen.last().first().value<SettingsSection>(), SettingsSection::about);
    EXPECT_EQ(sidebar.item(4)->text(), QStringLiteral("About"));
}
