/*
 * Checks how the stored choice and the desktop's colour scheme combine into the one appearance
 * held by CurrentAppearance. The text in the defaults is parsed into automatic, light or dark;
 * applyStored then writes the resulting appearance, and under automatic a later scheme change
 * reaches it without another call. Tests that look at the result therefore call applyStored after
 * each write to the defaults, but not after setScheme. The last test covers the step before that,
 * turning the desktop portal's value into a scheme.
 */
#include "settings/AppAppearance.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tolvane;

namespace {

class AppAppearanceTest : public ::testing::Test {
protected:
    // The instance outlives the fixture, so a test that ends in dark would otherwise pass that on
    // to the next one.
    void TearDown() override { CurrentAppearance::instance().set(Appearance::light); }

    // The order matters: the defaults need the directory's path and the setting needs both the
    // defaults and the desktop, so each is built after what it uses and destroyed before it.
    QTemporaryDir directory;
    UserDefaults defaults{directory.filePath("defaults.json")};
    DesktopColorScheme desktop;
    AppAppearanceSetting setting{defaults, desktop};
    CurrentAppearance& current = CurrentAppearance::instance();
};

TEST_F(AppAppearanceTest, OnlyTheThreeExactTextsChooseAnAppearance) {
    struct Case {
        const char* name;
        std::optional<UserDefaults::Value> stored;
        AppAppearance expected;
    };
    // The match is exact in case and type: "Dark", an empty text, the number 2 and true all fall
    // back to automatic, as does a missing entry.
    const Case cases[] = {
        {"nothing stored", std::nullopt, AppAppearance::automatic},
        {"auto", QStringLiteral("auto"), AppAppearance::automatic},
        {"light", QStringLiteral("light"), AppAppearance::light},
        {"dark", QStringLiteral("dark"), AppAppearance::dark},
        {"other letter case", QStringLiteral("Dark"), AppAppearance::automatic},
        {"empty", QString(), AppAppearance::automatic},
        {"a number", qint64(2), AppAppearance::automatic},
        {"a Boolean", true, AppAppearance::automatic},
    };
    for (const Case& c : cases) {
        if (c.stored)
            ASSERT_TRUE(defaults.set(AppAppearanceSetting::key, *c.stored));
        else
            defaults.remove(AppAppearanceSetting::key);
        EXPECT_EQ(AppAppearanceSetting::stored(defaults), c.expected) << c.name;
    }
}

TEST_F(AppAppearanceTest, AutoFollowsTheDesktopAndIsLightWhenItSaysNothing) {
    struct Case {
        const char* stored;
        DesktopColorScheme::Scheme desktop;
        Appearance expected;
    };
    using Scheme = DesktopColorScheme::Scheme;
    // "DARK" is no known text and so acts as automatic: it gives dark on a dark desktop but light
    // on a light one, where a real "dark" would stay dark.
    const Case cases[] = {
        {"auto", Scheme::noPreference, Appearance::light}, {"auto", Scheme::dark, Appearance::dark},
        {"auto", Scheme::light, Appearance::light},        {"light", Scheme::dark, Appearance::light},
        {"dark", Scheme::light, Appearance::dark},         {"DARK", Scheme::dark, Appearance::dark},
        {"DARK", Scheme::light, Appearance::light},
    };
    for (const Case& c : cases) {
        defaults.set(AppAppearanceSetting::key, QString::fromLatin1(c.stored));
        desktop.setScheme(c.desktop);
        setting.applyStored();
        EXPECT_EQ(current.value(), c.expected) << c.stored << " on " << int(c.desktop);
    }
}

TEST_F(AppAppearanceTest, ADesktopChangeRepaintsOnlyWhileTheChoiceIsAuto) {
    defaults.set(AppAppearanceSetting::key, QStringLiteral("dark"));
    setting.applyStored();
    defaults.set(AppAppearanceSetting::key, QStringLiteral("auto"));
    setting.applyStored();
    EXPECT_EQ(current.value(), Appearance::light); // auto after dark follows the desktop, which says nothing

    desktop.setScheme(DesktopColorScheme::Scheme::dark);
    // Nothing is applied in between; the scheme change alone has moved the appearance from light
    // to dark.
    EXPECT_EQ(current.value(), Appearance::dark);
    desktop.setScheme(DesktopColorScheme::Scheme::light);
    EXPECT_EQ(current.value(), Appearance::light);

    defaults.set(AppAppearanceSetting::key, QStringLiteral("light"));
    setting.applyStored();
    desktop.setScheme(DesktopColorScheme::Scheme::dark);
    // With "light" applied, the desktop's change to dark no longer gets through.
    EXPECT_EQ(current.value(), Appearance::light);
}

TEST_F(AppAppearanceTest, ThePortalsValueIsReadThroughItsVariants) {
    using Scheme = DesktopColorScheme::Scheme;
    const QVariant dark = QVariant::fromValue(1u);
    const QVariant wrapped = QVariant::fromValue(QDBusVariant(dark));
    // Two layers of QDBusVariant around the 1 must come off before the number can be read.
    const QVariant twice = QVariant::fromValue(QDBusVariant(wrapped));
    EXPECT_EQ(DesktopColorScheme::fromPortalValue(dark), Scheme::dark);
    EXPECT_EQ(DesktopColorScheme::fromPortalValue(wrapped), Scheme::dark);
    EXPECT_EQ(DesktopColorScheme::fromPortalValue(twice), Scheme::dark);
    EXPECT_EQ(DesktopColorScheme::fromPortalValue(QVariant::fromValue(2u)), Scheme::light);
    EXPECT_EQ(DesktopColorScheme::fromPortalValue(QVariant::fromValue(0u)), Scheme::noPreference);
    // Numbers other than 1 and 2 count as no preference, here 7 as well as 0.
    EXPECT_EQ(DesktopColorScheme::fromPortalValue(QVariant::fromValue(7u)), Scheme::noPreference);
    // QVariant would convert the text "1" to the number 1, so this row holds only if the type is
    // looked at before the value.
    EXPECT_EQ(DesktopColorScheme::fromPortalValue(QVariant(QStringLiteral("1"))), Scheme::noPreference);
    EXPECT_EQ(DesktopColorScheme::fromPortalValue(QVariant()), Scheme::noPreference);
}

} // namespace
