/*
 * Runs the whole settings view over the fixture's models and checks both directions: values
 * gathered from their sources, and clicks or commands that reach the right store or service.
 * Outcomes are read back from the defaults, the autostart file, the announcements or the fixture's
 * call list, and a change that finishes later is waited for. Further tests open the diagnostics
 * report as a sheet and save pictures of it, compare the version texts with what the built program
 * prints, and settle when a click counts as one on the settings.
 */
#include "platform/BundleInformation.h"
#include "settings/AppSettings.h"
#include "settings/DiagnosticsActions.h"
#include "settings/DiagnosticsReportView.h"
#include "settings/blocks/SettingsSegmentedPicker.h"
#include "settings/blocks/SettingsSwitch.h"
#include "settings/frame/SettingsContent.h"
#include "settings/panes/SettingsGeneralPane.h"
#include "shell/DockIconStore.h"
#include "window/design/TolvaneActionButton.h"
#include "window/design/TolvaneLabel.h"

#include "SettingsViewFixture.h"
#include "support/TestSupport.h"

#include <QAbstractButton>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSysInfo>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace tolvane;
using Kind = SelectionFallback::State::Kind;

namespace {

// Protected inheritance lets the tests use the fixture's members by bare name. GoogleTest builds a
// new object per test, so each starts with its own temporary folder.
class SettingsViewTest : public ::testing::Test, protected test::SettingsViewFixture {};

} // namespace

TEST_F(SettingsViewTest, ReadsEveryValueFromItsSource) {
    {
        // This view lives in a block of its own, so it is gone before the sources change; the
        // second view then has to read everything anew.
        SettingsView view(services());
        const SettingsValues values = view.values();
        EXPECT_FALSE(values.launchAtLogin);
        EXPECT_FALSE(values.requiresApproval);
        EXPECT_EQ(values.shortcutDescription, QStringLiteral("Ctrl+Alt+C"));
        EXPECT_EQ(values.initialShortcutDescription, QStringLiteral("Ctrl+Alt+C"));
        EXPECT_EQ(values.shortcutFailures, 0);
        EXPECT_EQ(values.version, QStringLiteral("Version 0.1.0"));
        EXPECT_TRUE(values.canCheckForUpdates);
        EXPECT_FALSE(values.automaticallyChecksForUpdates) << "an unconfigured build never checks";
        EXPECT_EQ(values.selectionFallback.kind, Kind::off);
        EXPECT_EQ(values.appearance, AppAppearance::automatic);
        EXPECT_TRUE(values.showsInDock);
        EXPECT_FALSE(values.isVisible);
    }

    // The result of enable() tests false on success: launchAtLogin is expected to be true below.
    ASSERT_FALSE(login.enable());
    // A cleared shortcut is stored as a choice of its own and does not fall back to the declared
    // Ctrl+Alt+C, which is still reported as the initial one.
    shortcuts.storeShortcut(test::showTranslator, std::nullopt);
    defaults.set(AppAppearanceSetting::key, QStringLiteral("dark"));
    DockIconStore{defaults}.setShown(false);
    fallback.setEnabled(true);
    QWidget settingsWindow;
    window = &settingsWindow;
    settingsWindow.show();
    auto changed = services();
    changed.version.clear();
    SettingsView view(changed);
    const SettingsValues values = view.values();
    EXPECT_TRUE(values.launchAtLogin);
    EXPECT_FALSE(values.shortcutDescription) << "the shortcut was cleared";
    EXPECT_EQ(values.initialShortcutDescription, QStringLiteral("Ctrl+Alt+C"));
    EXPECT_EQ(values.version, QStringLiteral("Version —"));
    EXPECT_EQ(values.selectionFallback.kind, Kind::on);
    EXPECT_EQ(values.appearance, AppAppearance::dark);
    EXPECT_FALSE(values.showsInDock);
    EXPECT_TRUE(values.isVisible);
}

TEST_F(SettingsViewTest, ChoosingAnAppearanceStoresItsNameAndAppliesIt) {
    SettingsView view(services());
    SettingsSegmentedPicker* picker = view.content()->generalPane()->appearancePicker();
    // Starts with dark and ends with automatic, the value in force at the beginning, so each click
    // is a real change and three clicks apply three times.
    const std::pair<int, QString> choices[] = {{2, "dark"}, {1, "light"}, {0, "auto"}};
    for (const auto& [segment, stored] : choices) {
        picker->segment(segment)->click();
        EXPECT_EQ(defaults.value<QString>(AppAppearanceSetting::key), stored);
        EXPECT_EQ(picker->selected(), segment);
    }
    EXPECT_EQ(appearanceApplied, 3);
}

TEST_F(SettingsViewTest, TheTaskbarSwitchStoresTheSettingEvenBeforeThePresenceExists) {
    SettingsView view(services());
    SettingsSwitch* taskbar = view.content()->generalPane()->taskbarSwitch();
    ASSERT_TRUE(taskbar->isChecked());
    taskbar->click();
    // A second store over the same defaults reads what the click wrote, and the fixture's null
    // dock presence shows that storing does not depend on it.
    EXPECT_FALSE(DockIconStore{defaults}.isShown());
    EXPECT_FALSE(taskbar->isChecked());
}

TEST_F(SettingsViewTest, LaunchAtLoginWritesAndRemovesTheAutostartEntry) {
    SettingsView view(services());
    SettingsSwitch* launch = view.content()->generalPane()->launchSwitch();
    launch->click();
    // Read before any wait for events, so the click itself has to lock the switch.
    EXPECT_FALSE(launch->isEnabled()) << "locked while the change runs";
    ASSERT_TRUE(test::waitUntil([&] { return launch->isEnabled(); }));
    EXPECT_TRUE(QFile::exists(login.filePath()));
    EXPECT_TRUE(launch->isChecked());

    // Has to come after the wait for the first change, as a disabled button ignores click().
    launch->click();
    ASSERT_TRUE(test::waitUntil([&] { return launch->isEnabled(); }));
    EXPECT_EQ(login.status(), LoginItemStatus::notRegistered);
    EXPECT_FALSE(launch->isChecked());
}

TEST_F(SettingsViewTest, ARefusedShortcutIsSpokenEachTimeWhileTheWindowShows) {
    QWidget settingsWindow;
    window = &settingsWindow;
    settingsWindow.show();
    // 17 is the key code of ctrlAltT below, so the grab fails for that key while C stays
    // available.
    grabber.refused.insert(17);
    SettingsView view(services());
    const KeyCombination ctrlAltT{17, KeyCombination::control | KeyCombination::option};
    // The recorder's signal is raised directly, with no typing. The same refusal twice must be
    // spoken twice, so repeated announcements may not be merged.
    emit view.recorder()->recorded(ctrlAltT);
    emit view.recorder()->recorded(ctrlAltT);
    EXPECT_EQ(view.values().shortcutDescription, QStringLiteral("Ctrl+Alt+C")) << "the old shortcut stays";
    const Announcement refused{AppSettingsModel::shortcutRefused, 90};
    EXPECT_EQ(announcements.announcements, (QList<Announcement>{refused, refused}));

    settingsWindow.hide();
    emit view.recorder()->recorded(ctrlAltT);
    EXPECT_EQ(announcements.announcements.size(), 2) << "nothing is spoken for a hidden window";
}

TEST_F(SettingsViewTest, TheRestOfTheCommandsReachTheirServices) {
    // Never shown: it serves as the identity by which the fixture tells a guide placed beside the
    // settings from another.
    QWidget settingsWindow;
    window = &settingsWindow;
    const QString acknowledgements = directory.filePath("Acknowledgements.txt");
    QFile file(acknowledgements);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    auto withFile = services();
    withFile.acknowledgementsPath = acknowledgements;
    SettingsView view(withFile);
    SettingsCommands commands = view.commands();
    commands.showShortcutGuide();
    commands.manageLanguages();
    commands.showGuide();
    commands.openAcknowledgements();
    commands.quitAndReopen();
    // The fixture's updater has no configuration, so the check ends in an alert, and does so
    // before the call returns.
    commands.checkForUpdates();
    EXPECT_EQ(calls, (QStringList{"showShortcutGuide beside the settings", "manageLanguages", "showGuide",
                                  "open " + acknowledgements, "quitAndReopen",
                                  "alert Updates aren’t set up in this build."}));

    calls.clear();
    auto without = services();
    without.acknowledgementsPath = directory.filePath("missing.txt");
    SettingsView missing(without);
    missing.commands().openAcknowledgements();
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(SettingsViewTest, DiagnosticsShowTheNewestEventsOfThisLaunchInASheet) {
    // Five more than the report lists, so that its limit of 20 events shows.
    for (int i = 0; i < 25; ++i)
        diagnostics.record(DiagnosticSurface::main, QStringLiteral("en"), QStringLiteral("es"),
                           DiagnosticOutcome::translationSucceeded);
    SettingsView view(services());
    view.resize(SettingsContent::size);
    view.show();
    view.openDiagnostics();
    ASSERT_TRUE(view.diagnosticsSheet());
    EXPECT_TRUE(view.content()->isShowingSheet());
    const QString report = view.diagnosticsSheet()->findChild<QPlainTextEdit*>()->toPlainText();
    EXPECT_TRUE(report.startsWith(QStringLiteral("Tolvane diagnostics — format 2")));
    // Takes all that follows the heading. If the heading were missing, the text would be empty and
    // split into one piece, so the count of 20 checks the heading too. A trailing newline would
    // make it 21.
    const QString events = report.section(QStringLiteral("(oldest first; not current window state):\n"), 1);
    EXPECT_EQ(events.split(u'\n').size(), 20);
    EXPECT_TRUE(report.contains(QStringLiteral("Process architecture: ") + QSysInfo::buildCpuArchitecture()));
    EXPECT_TRUE(report.contains(QStringLiteral("Login state: notRegistered")));
    EXPECT_TRUE(report.contains(QStringLiteral("Shortcut: set")));

    for (Appearance look : {Appearance::light, Appearance::dark}) {
        CurrentAppearance::instance().set(look);
        test::drainEvents();
        const QString name = look == Appearance::dark ? "dark" : "light";
        ASSERT_TRUE(view.grab().save(QDir(test::outputDirectory()).filePath("settings-diagnostics-" + name + ".png")));
    }
    // The appearance is shared by the whole process, so it is set back for the tests that follow.
    CurrentAppearance::instance().set(Appearance::light);

    QTest::keyClick(view.diagnosticsSheet(), Qt::Key_Escape);
    EXPECT_FALSE(view.content()->isShowingSheet());
}

// Each outcome message, one or two lines long, appears in the open sheet: the sheet is laid out
// again and still fits inside the settings with its buttons and its inset, in both appearances.
TEST_F(SettingsViewTest, TheDiagnosticsSheetFitsWithEveryMessage) {
    const struct {
        const char* name;
        bool clipboard;
        bool mail;
        bool pressCopy;
    } cases[] = {
        {"copied", true, true, true},
        {"copy refused", false, true, true},
        {"draft requested", true, true, false},
        {"draft refused", true, false, false},
    };
    SettingsView view(services());
    view.resize(SettingsContent::size);
    view.show();
    for (Appearance look : {Appearance::light, Appearance::dark}) {
        CurrentAppearance::instance().set(look);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (look == Appearance::dark ? " dark" : " light"));
            DiagnosticsActions actions{[&](const QString&) { return c.clipboard; },
                                       [&](const QUrl&) { return c.mail; }};
            auto* sheet = new DiagnosticsReportView(new DiagnosticsReview(
                QStringLiteral("report\n").repeated(40), actions, "support@tolvane.org"));
            // Clears the window flags, so the sheet is placed inside the settings as a child and
            // its geometry can be compared with the content's.
            sheet->setWindowFlags(Qt::Widget);
            view.content()->presentSheet(sheet);
            test::drainEvents();
            const int before = sheet->height();
            (c.pressCopy ? sheet->copyButton() : sheet->draftButton())->click();
            test::drainEvents();
            ASSERT_TRUE(sheet->messageLabel()->isVisible());
            const QRect room = view.content()->rect().adjusted(8, 8, -8, -8);
            EXPECT_TRUE(room.contains(sheet->geometry())) << sheet->geometry().height();
            EXPECT_GE(sheet->height(), before) << "laid out again for its message";
            const QRect message = sheet->messageLabel()->geometry();
            // A wrapped message needs more height the narrower it is; less than this would cut off
            // its last line.
            EXPECT_GE(message.height(), sheet->messageLabel()->heightForWidth(message.width()));
            for (QWidget* button :
                 {static_cast<QWidget*>(sheet->copyButton()), static_cast<QWidget*>(sheet->closeButton())}) {
                // QRect::bottom() is y + height - 1, so adding 1 gives the outer edge and 24 is
                // the inset: in a sheet 400 px high the buttons may end at 376 at most.
                EXPECT_LE(button->geometry().bottom() + 1 + 24, sheet->height())
                    << "the inset under the buttons";
                EXPECT_GE(button->geometry().top(), message.bottom());
            }
            // The case name becomes part of the file name, as in
            // settings-diagnostics-message-copy-refused-dark.png.
            const QString name = QStringLiteral("settings-diagnostics-message-%1-%2.png")
                                     .arg(QString::fromUtf8(c.name).replace(u' ', u'-'),
                                          look == Appearance::dark ? "dark" : "light");
            view.grab().save(QDir(test::outputDirectory()).filePath(name));
            QTest::keyClick(sheet, Qt::Key_Escape);
            test::drainEvents();
        }
    }
    CurrentAppearance::instance().set(Appearance::light);
}

// What the About pane shows, what the diagnostics report says and what `tolvane --version` prints
// come from the same two values of the build.
TEST_F(SettingsViewTest, TheVersionAndBuildAgreeEverywhere) {
    auto withBuild = services();
    withBuild.version = BundleInformation::version();
    withBuild.build = BundleInformation::build();
    SettingsView view(withBuild);
    view.resize(SettingsContent::size);
    view.show();
    const QString shown = view.values().version;
    EXPECT_EQ(shown, QStringLiteral("Version ") + BundleInformation::versionWithBuild());
    if (!BundleInformation::build().isEmpty()) {
        EXPECT_TRUE(shown.endsWith(QStringLiteral(" (") + BundleInformation::build() + u')'))
            << shown.toStdString();
    }

    view.openDiagnostics();
    const QString report = view.diagnosticsSheet()->findChild<QPlainTextEdit*>()->toPlainText();
    // The newline closes the value: without it 0.1.0 would also match a report that says 0.1.01.
    EXPECT_TRUE(report.contains(QStringLiteral("App version: ") + BundleInformation::version() + u'\n'));
    const QString build =
        BundleInformation::build().isEmpty() ? QStringLiteral("unknown") : BundleInformation::build();
    EXPECT_TRUE(report.contains(QStringLiteral("Build: ") + build + u'\n')) << report.toStdString();

    QProcess tolvane;
    // Starts the real program from the folder next to the tests, so it has to be built first. The
    // wait ends after 20 seconds at the latest, and the line break after the printed version is
    // trimmed below.
    tolvane.start(QCoreApplication::applicationDirPath() + QStringLiteral("/../app/tolvane"),
                  {QStringLiteral("--version")});
    ASSERT_TRUE(tolvane.waitForFinished(20000));
    EXPECT_EQ(QString::fromUtf8(tolvane.readAllStandardOutput()).trimmed(),
              QStringLiteral("Tolvane ") + BundleInformation::versionWithBuild());

    EXPECT_EQ(SettingsView::versionText(QStringLiteral("0.1.0"), QString()), QStringLiteral("Version 0.1.0"))
        << "outside a checkout there is no build part";
}

TEST_F(SettingsViewTest, AClickOnTheSettingsIsARecentOneOrOneStillHeldOverThem) {
    using namespace std::chrono_literals;
    QWidget settingsWindow;
    // Covers x 100 to 399 and y 100 to 299, so (150, 150) is over it and (900, 900) is not.
    settingsWindow.setGeometry(100, 100, 300, 200);
    settingsWindow.show();
    QWidget elsewhere;
    // Two ways lead to true: a recent click on the settings window, wherever the pointer is now,
    // or the left button held with the pointer over the window, however old the press. A click 100
    // ms old counts as recent and one 500 ms old does not.
    const struct {
        const char* name;
        QWidget* window;
        // The window that was clicked and the age of the click; empty once a key has been pressed
        // since.
        std::optional<PointerClick> click;
        bool held;
        QPoint pointer;
        bool expected;
    } cases[] = {
        {"no settings window", nullptr, PointerClick{&settingsWindow, 10ms}, false, {150, 150}, false},
        {"a fresh click on it",
         &settingsWindow,
         PointerClick{&settingsWindow, 10ms},
         false,
         {900, 900},
         true},
        {"a click half a second old",
         &settingsWindow,
         PointerClick{&settingsWindow, 500ms},
         false,
         {150, 150},
         false},
        {"a fresh click elsewhere",
         &settingsWindow,
         PointerClick{&elsewhere, 10ms},
         false,
         {150, 150},
         false},
        {"keys since the click", &settingsWindow, std::nullopt, false, {150, 150}, false},
        {"held over it, pressed long ago",
         &settingsWindow,
         PointerClick{&settingsWindow, 5s},
         true,
         {150, 150},
         true},
        {"held away from it", &settingsWindow, PointerClick{&settingsWindow, 5s}, true, {900, 900}, false},
        {"held away, fresh click on it",
         &settingsWindow,
         PointerClick{&settingsWindow, 100ms},
         true,
         {900, 900},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window = c.window;
        lastClick = c.click;
        leftButtonHeld = c.held;
        // The pointer position is not one of the fixture's services, so the real cursor is moved.
        QCursor::setPos(c.pointer);
        SettingsView view(services());
        EXPECT_EQ(view.commands().isClickOnSettings(), c.expected);
    }
}
