// Draws the settings window's content in the light and the dark appearance, every pane and the
// states worth looking at, and writes the pictures to the test output folder
// (build/test-output/settings-*.png) for a person to look at.

#include "settings/frame/SettingsContent.h"
#include "settings/panes/SettingsSelectedTextPane.h"
#include "window/design/TolvanePalette.h"

#include "SettingsFixture.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QLabel>

#include <gtest/gtest.h>

using namespace tolvane;
using Kind = SelectionFallback::State::Kind;

namespace {

// Draws under the appearance given as the parameter. Apart from saving and the size, nothing is
// compared, so a change in looks doesn't fail here.
class SettingsPicturesTest : public ::testing::TestWithParam<Appearance> {
protected:
    // Puts the shared appearance back even when an assertion has ended the test early.
    void TearDown() override { CurrentAppearance::instance().set(Appearance::light); }

    // `updateSite` empty: a build without update checks.
    void draw(const QString& name, SettingsSection section, const SettingsValues& values,
              const QString& updateSite = QStringLiteral("tolvane.org")) {
        // Has to come before the content is built, so that the content starts in the right
        // colours.
        CurrentAppearance::instance().set(GetParam());
        // A label stands in for the recorder and shows the shortcut, or "Record Shortcut" when
        // none is set.
        auto* recorder = new QLabel(values.shortcutDescription.value_or(QStringLiteral("Record Shortcut")));
        SettingsContent content({log.commands(), recorder, [] { return false; }, updateSite,
                                 QStringLiteral("support@tolvane.org")},
                                values);
        content.setSection(section);
        content.show();
        // Layout that is still queued has to finish, or the picture would show the content half
        // arranged.
        test::drainEvents();
        const QImage picture = content.grab().toImage();
        const QString look = GetParam() == Appearance::dark ? QStringLiteral("dark") : QStringLiteral("light");
        // The name "general" in the dark appearance gives settings-general-dark.png.
        const QString path =
            QDir(test::outputDirectory()).filePath(QStringLiteral("settings-%1-%2.png").arg(name, look));
        // A failure here leaves draw but not the test, so the pictures after it are still
        // attempted.
        ASSERT_TRUE(picture.save(path)) << path.toStdString();
        // The picture is counted in device pixels, so this holds at a scale factor of 1.
        EXPECT_EQ(picture.size(), SettingsContent::size);
    }

    test::CommandLog log;
};

} // namespace

TEST_P(SettingsPicturesTest, EveryPane) {
    const SettingsValues values = test::typicalValues();
    draw(QStringLiteral("general"), SettingsSection::general, values);
    draw(QStringLiteral("shortcuts"), SettingsSection::shortcuts, values);
    draw(QStringLiteral("selected-text"), SettingsSection::selectedText, values);
    draw(QStringLiteral("languages"), SettingsSection::languages, values);
    draw(QStringLiteral("about"), SettingsSection::about, values);
}

// Sets every note at once, which is the fullest state of the pane.
TEST_P(SettingsPicturesTest, GeneralWithItsNotes) {
    SettingsValues values = test::typicalValues();
    values.launchAtLogin = true;
    values.requiresApproval = true;
    values.isChangingLogin = true;
    values.loginError = QStringLiteral("Couldn’t change launch at login. The autostart folder is read-only.");
    // Only picks the segment shown as chosen. The colours of the picture still come from the
    // test's parameter.
    values.appearance = AppAppearance::dark;
    values.automaticallyChecksForUpdates = true;
    draw(QStringLiteral("general-notes"), SettingsSection::general, values);
}

TEST_P(SettingsPicturesTest, ABuildWithoutUpdateChecks) {
    SettingsValues values = test::typicalValues();
    values.canCheckForUpdates = false;
    values.automaticallyChecksForUpdates = false;
    // The empty site makes the texts say that this build has no update checks; the two flags above
    // don't do that.
    draw(QStringLiteral("general-no-updates"), SettingsSection::general, values, QString());
    draw(QStringLiteral("about-no-updates"), SettingsSection::about, values, QString());
}

TEST_P(SettingsPicturesTest, ShortcutsWithAnError) {
    SettingsValues values = test::typicalValues();
    values.shortcutError = QStringLiteral("Couldn’t use that shortcut. Choose another combination.");
    // Goes with the error text, as it would after one refused attempt.
    values.shortcutFailures = 1;
    draw(QStringLiteral("shortcuts-error"), SettingsSection::shortcuts, values);
}

TEST_P(SettingsPicturesTest, SelectedTextInEachState) {
    // Waiting is drawn twice, because the flag beside the kind is a part of the state too. The
    // first entry of each pair ends up in the file name.
    const std::pair<const char*, SelectionFallback::State> states[] = {
        {"on", {Kind::on, false}},
        {"off", {Kind::off, false}},
        {"not-in-applications", {Kind::notInApplications, false}},
        {"waiting", {Kind::waiting, false}},
        {"waiting-after-return", {Kind::waiting, true}},
    };
    for (const auto& [name, state] : states) {
        // Fresh values for each state, so nothing is carried over from the picture before.
        SettingsValues values = test::typicalValues();
        values.selectionFallback = state;
        draw(QStringLiteral("selected-text-") + QLatin1String(name), SettingsSection::selectedText, values);
    }
}

TEST_P(SettingsPicturesTest, Explainer) {
    SettingsValues values = test::typicalValues();
    // The explainer lies over the pane, so this picture shows both.
    values.showsFallbackExplainer = true;
    draw(QStringLiteral("explainer"), SettingsSection::selectedText, values);
}

TEST_P(SettingsPicturesTest, AboutWithoutUpdates) {
    SettingsValues values = test::typicalValues();
    // The site is still the default one here, so this is a build with update checks that can't
    // start one now.
    values.canCheckForUpdates = false;
    values.version = QStringLiteral("Version —");
    draw(QStringLiteral("about-no-updates"), SettingsSection::about, values);
}

// Runs each of the seven tests above twice, once for each appearance, which makes 14 runs. A new
// TEST_P on this fixture is included without a change here.
INSTANTIATE_TEST_SUITE_P(Appearances, SettingsPicturesTest, ::testing::Values(Appearance::light, Appearance::dark));
