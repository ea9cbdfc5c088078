/*
 * Checks when the application leaves or joins the taskbar and who gets the focus afterwards. Each
 * test builds a DockPresence over the callbacks of FakeDesktop, which hold the state of the
 * desktop and log the requests made to it. A test sets that state, reports an event or changes the
 * setting, lets pending waits run out with timeOut(), and compares the log in order. The setting
 * itself is kept in a real store in a temporary directory, so the tests also see what was written
 * and what happens when writing fails.
 */
#include "shell/DockPresence.h"

#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace tolvane {
namespace {

// Compared with `frontmost` to decide whether Tolvane is in front, so a test can choose that
// without real window focus.
const RunningApplication tolvane = DockPresence::thisApplication();
const RunningApplication editor{0x2a00007, 4242};

// A desktop for the presence to act on: who is in front, which windows are open, and a log of
// every request. A wait whose condition does not hold at once stays pending until the test lets
// the second pass (`timeOut`).
class FakeDesktop {
public:
    ActivationPolicy policy = ActivationPolicy::regular;
    std::optional<RunningApplication> frontmost = tolvane;
    std::optional<RunningApplication> previous = editor;
    bool ownsMenuBar = true;
    // Whether the application handed the focus takes it.
    bool takesFocus = true;
    bool canOpenMain = true;
    // Owns the windows; `settings` and `key` point to widgets in this list and are valid as long
    // as those are.
    std::vector<std::unique_ptr<QWidget>> windows; // front to back
    QWidget* settings = nullptr;
    QWidget* key = nullptr;
    QStringList log;

    // The attribute keeps the widget off the real screen while isVisible() still reports true,
    // which mainWindow and countingWindows rely on. The object name is what the log shows.
    QWidget* open(const QString& name, Qt::WindowType type = Qt::Window) {
        windows.push_back(std::make_unique<QWidget>(nullptr, type));
        QWidget* window = windows.back().get();
        window->setObjectName(name);
        window->setAttribute(Qt::WA_DontShowOnScreen);
        window->show();
        return window;
    }

    void timeOut() {
        // The list is emptied before the completions run, because a completion may start a new
        // wait. Such a wait lands in the fresh list and stays pending until the next timeOut(),
        // instead of changing the list being walked.
        auto pending = std::exchange(waits, {});
        for (auto& [condition, completion] : pending)
            completion(condition());
    }
    bool isWaiting() const { return !waits.empty(); }

    DockPresence::Environment environment() {
        DockPresence::Environment e;
        // Logs the request even when the policy is the same as before, so a needless switch would
        // show up in the log.
        e.setPolicy = [this](ActivationPolicy p) {
            policy = p;
            log << (p == ActivationPolicy::regular ? "regular" : "accessory");
        };
        e.policy = [this] { return policy; };
        e.isFrontmost = [this](const RunningApplication& app) { return frontmost == app; };
        e.ownsMenuBar = [this] { return ownsMenuBar; };
        e.previousApp = [this] { return previous; };
        // The request is logged whether or not it succeeds. With `takesFocus` false, `frontmost`
        // stays as it was, which is how a test makes the wait for the focus run out.
        e.handOff = [this](const RunningApplication& app) {
            log << "hand off";
            if (takesFocus) frontmost = app;
        };
        e.reactivate = [this] {
            log << "reactivate";
            frontmost = tolvane;
        };
        e.hide = [this] { log << "hide"; };
        e.settingsWindow = [this] { return settings; };
        // Looks for a visible window by its name, so a main window that has been hidden counts as
        // none.
        e.mainWindow = [this]() -> QWidget* {
            for (const auto& window : windows)
                if (window->isVisible() && window->objectName().startsWith("tolvane-main"))
                    return window.get();
            return nullptr;
        };
        e.keyWindow = [this] { return key; };
        // The attempt is logged before its outcome is known. On success the new window also
        // becomes the key window; on failure no window is added.
        e.openMain = [this] {
            log << "open main";
            if (canOpenMain) key = open("tolvane-main");
            return canOpenMain;
        };
        // Uses the real DockPresence::counts() on the visible windows, so the rule under test is
        // not repeated in the fake.
        e.countingWindows = [this] {
            QList<QWidget*> counting;
            for (const auto& window : windows)
                if (window->isVisible() && DockPresence::counts(window.get())) counting << window.get();
            return counting;
        };
        // Records the request without reordering `windows`.
        e.orderFront = [this](QWidget* window) { log << "front " + window->objectName(); };
        e.makeKey = [this](QWidget* window) {
            log << "key " + window->objectName();
            key = window;
        };
        // A condition that already holds completes the wait before this call returns; otherwise
        // both functions are kept for timeOut(). The expectation fixes the length of each wait at
        // one second.
        e.waitUntil = [this](double seconds, std::function<bool()> condition,
                             std::function<void(bool)> completion) {
            EXPECT_EQ(seconds, 1.0);
            if (condition())
                completion(true);
            else
                waits.emplace_back(std::move(condition), std::move(completion));
        };
        return e;
    }

private:
    std::vector<std::pair<std::function<bool()>, std::function<void(bool)>>> waits;
};

class DockPresenceTest : public ::testing::Test {
protected:
    // Stores the setting first and then builds a new presence over the same desktop. The previous
    // presence is destroyed, so a reference from an earlier call must not be used afterwards.
    DockPresence& presence(bool shown) {
        EXPECT_TRUE(store.setShown(shown));
        m_presence = std::make_unique<DockPresence>(store, desktop.environment());
        return *m_presence;
    }

    QTemporaryDir directory;
    UserDefaults defaults{directory.filePath("defaults.json")};
    DockIconStore store{defaults};
    FakeDesktop desktop;
    // Declared last and so destroyed first, while the desktop that its callbacks point to still
    // exists.
    std::unique_ptr<DockPresence> m_presence;
};

TEST(DockIconStoreTest, OnlyHiddenHidesAndTheChoiceIsStored) {
    QTemporaryDir directory;
    UserDefaults defaults(directory.filePath("defaults.json"));
    const DockIconStore store{defaults};
    EXPECT_TRUE(store.isShown()) << "nothing stored";
    // The comparison is exact in case and type: "Hidden", an empty string, false and 0 leave the
    // icon shown, so a damaged value cannot hide it.
    const std::pair<UserDefaults::Value, bool> cases[] = {
        {QString("hidden"), false},
        {QString("shown"), true},
        {QString("Hidden"), true},
        {QString(""), true},
        {false, true},
        {qint64(0), true},
    };
    for (const auto& [value, shown] : cases) {
        ASSERT_TRUE(defaults.set(DockIconStore::key, value));
        EXPECT_EQ(store.isShown(), shown);
    }
    ASSERT_TRUE(store.setShown(false));
    // Spells the key out instead of using DockIconStore::key, so renaming the constant's value,
    // which would lose stored choices, fails here.
    EXPECT_EQ(defaults.readBack<QString>("tolvane.dockIcon"), "hidden");
    ASSERT_TRUE(store.setShown(true));
    EXPECT_EQ(defaults.readBack<QString>("tolvane.dockIcon"), "shown");
}

TEST(DockPresenceCountsTest, OrdinaryWindowsAndDialogsCountPanelsAndPopupsDoNot) {
    const std::pair<Qt::WindowType, bool> cases[] = {
        {Qt::Window, true},   {Qt::Dialog, true},        {Qt::Tool, false},  {Qt::Popup, false},
        {Qt::ToolTip, false}, {Qt::SplashScreen, false}, {Qt::Sheet, false},
    };
    for (const auto& [type, counts] : cases) {
        // The widget is never shown, so counts() is seen to judge the kind of window alone;
        // visibility is left to whoever gathers the windows.
        QWidget window(nullptr, type);
        EXPECT_EQ(DockPresence::counts(&window), counts) << type;
    }
    QWidget noFocus(nullptr, Qt::Window | Qt::WindowDoesNotAcceptFocus);
    EXPECT_FALSE(DockPresence::counts(&noFocus));
    QWidget parent;
    // A widget inside another is not a window of its own.
    QWidget child(&parent);
    EXPECT_FALSE(DockPresence::counts(&child));
}

TEST_F(DockPresenceTest, TheLastWindowGoingAwayHandsTheFocusBack) {
    struct Case {
        const char* name;
        bool shown = false;
        bool frontmost = true;
        bool previous = true;
        bool takesFocus = true;
        bool alreadyAccessory = false;
        QStringList otherWindows = {}; // "settings" counts, "panel" is a tool window
        QStringList log = {};          // once every wait has ended
    };
    // For example, when the focus is not taken: "accessory" and "hand off" are logged, `frontmost`
    // stays Tolvane, the wait remains pending, and timeOut() completes it with false, which leads
    // to "hide". Without a previous application there is nobody to hand over to, so "hide" follows
    // directly.
    const Case cases[] = {
        {.name = "the previous application takes the focus", .log = {"accessory", "hand off"}},
        {.name = "it does not within a second",
         .takesFocus = false,
         .log = {"accessory", "hand off", "hide"}},
        {.name = "no previous application", .previous = false, .log = {"accessory", "hide"}},
        {.name = "already out of the taskbar", .alreadyAccessory = true, .log = {"hand off"}},
        {.name = "the Quick Panel does not count",
         .otherWindows = {"panel"},
         .log = {"accessory", "hand off"}},
        {.name = "the settings window stays open", .otherWindows = {"settings"}, .log = {}},
        {.name = "the taskbar entry is shown", .shown = true, .log = {}},
        {.name = "another application is in front", .frontmost = false, .log = {}},
    };
    for (const Case& c : cases) {
        // Assigning into the same object keeps its address, so the callbacks of the previous
        // case's presence still point to a live desktop while the old windows are destroyed.
        desktop = FakeDesktop();
        // An empty value equals no application, so Tolvane then counts as not being in front.
        desktop.frontmost = c.frontmost ? std::optional(tolvane) : std::nullopt;
        if (!c.previous) desktop.previous.reset();
        desktop.takesFocus = c.takesFocus;
        desktop.policy = c.alreadyAccessory ? ActivationPolicy::accessory : ActivationPolicy::regular;
        QWidget* main = desktop.open("tolvane-main");
        for (const QString& name : c.otherWindows)
            desktop.open(name, name == "panel" ? Qt::Tool : Qt::Window);
        DockPresence& dock = presence(c.shown);

        // Hidden before it is reported, so countingWindows() no longer lists it and what remains
        // is the case's other windows.
        main->hide();
        dock.windowWillGoAway(main);
        desktop.timeOut();
        EXPECT_EQ(desktop.log, c.log) << c.name;
    }
}

TEST_F(DockPresenceTest, WindowsThatDoNotCountNeverHandTheFocusBack) {
    // Everything else matches the case in which the focus is handed back: Tolvane is in front, the
    // setting is hidden and no window is left. Just the kind of window makes the difference.
    QWidget* panel = desktop.open("panel", Qt::Tool);
    DockPresence& dock = presence(false);
    panel->hide();
    dock.windowWillGoAway(panel);
    EXPECT_TRUE(desktop.log.isEmpty());
}

TEST_F(DockPresenceTest, DeparturesDuringAHandBackAreIgnored) {
    // Keeps the wait for the focus pending, so the second report arrives in the middle of the
    // hand-back.
    desktop.takesFocus = false;
    QWidget* main = desktop.open("tolvane-main");
    DockPresence& dock = presence(false);
    main->hide();
    dock.windowWillGoAway(main);
    ASSERT_TRUE(desktop.isWaiting());
    dock.windowWillGoAway(main); // its minimising reported as well
    desktop.timeOut();
    EXPECT_EQ(desktop.log, QStringList({"accessory", "hand off", "hide"}));

    // Over: the next departure is heard again.
    desktop.log.clear();
    dock.windowWillGoAway(main);
    // "accessory" is missing because the policy was already switched the first time. The new wait
    // is still pending, so "hide" has not been logged.
    EXPECT_EQ(desktop.log, QStringList({"hand off"}));
}

TEST_F(DockPresenceTest, HidingMinimisingAndClosingAreDepartures) {
    DockPresence& dock = presence(false);
    // From here on the presence notices windows leaving by itself; this test never calls
    // windowWillGoAway().
    dock.startObserving();
    const auto departs = [&](const std::function<void(QWidget*)>& leave) {
        desktop.log.clear();
        // A successful hand-off has put the editor in front, so Tolvane must be moved back for the
        // next departure to matter.
        desktop.frontmost = tolvane;
        QWidget* main = desktop.open("tolvane-main");
        leave(main);
        // Read before the clean-up below, since closing a window that is still open is itself a
        // departure and would log another hand-off.
        const bool handed = desktop.log.contains("hand off");
        main->close();
        return handed;
    };
    EXPECT_TRUE(departs([](QWidget* window) { window->close(); }));
    EXPECT_TRUE(departs([](QWidget* window) { window->hide(); }));
    EXPECT_TRUE(departs([](QWidget* window) { window->showMinimized(); }));
    // The counter-example: raising a window sends events too, but the window stays.
    EXPECT_FALSE(departs([](QWidget* window) { window->raise(); }));
}

TEST_F(DockPresenceTest, ChangingTheSettingFromTheSettingsWindowKeepsItInFront) {
    struct Case {
        const char* name;
        bool shown = false;
        bool frontmost = true;
        bool ownsMenuBar = false;
        bool settingsIsPanel = false;
        QStringList log;
    };
    // In the first case Tolvane is in front without owning the menu bar, so the focus goes to the
    // editor and back: "hand off", then "reactivate". Other counting windows are ordered to the
    // front first, and the settings window is made key last, which leaves it on top. A settings
    // panel is a tool window and gets none of this.
    const Case cases[] = {
        {.name = "shown: the focus goes round the previous application",
         .shown = true,
         .log = {"regular", "hand off", "reactivate", "front tolvane-main", "key settings"}},
        {.name = "shown while owning the focus", .shown = true, .ownsMenuBar = true, .log = {"regular"}},
        {.name = "hidden: the windows come back once the switch settled",
         .shown = false,
         .log = {"accessory", "reactivate", "front tolvane-main", "key settings"}},
        {.name = "another application in front", .shown = false, .frontmost = false, .log = {"accessory"}},
        {.name = "the settings shown as a panel",
         .shown = false,
         .settingsIsPanel = true,
         .log = {"accessory"}},
    };
    for (const Case& c : cases) {
        desktop = FakeDesktop();
        desktop.frontmost = c.frontmost ? std::optional(tolvane) : std::nullopt;
        desktop.ownsMenuBar = c.ownsMenuBar;
        desktop.settings = desktop.open("settings", c.settingsIsPanel ? Qt::Tool : Qt::Window);
        desktop.open("tolvane-main");
        // Starts from the opposite setting, so that setShown() below is a real change.
        DockPresence& dock = presence(!c.shown);
        desktop.log.clear();

        EXPECT_TRUE(dock.setShown(c.shown)) << c.name;
        desktop.timeOut();
        EXPECT_EQ(desktop.log, c.log) << c.name;
        EXPECT_EQ(store.isShown(), c.shown) << c.name;
    }
}

TEST_F(DockPresenceTest, AWindowClosedDuringTheWaitIsNotBroughtBack) {
    desktop.settings = desktop.open("settings");
    QWidget* main = desktop.open("tolvane-main");
    DockPresence& dock = presence(true);
    dock.setShown(false);
    // Destroys the main window, the last one opened, while the wait is pending. A plain pointer
    // kept across the wait would now dangle; the window has to drop out of the list, and the
    // settings window still becomes key.
    desktop.windows.pop_back();
    (void)main;
    desktop.timeOut();
    EXPECT_EQ(desktop.log, QStringList({"accessory", "reactivate", "key settings"}));
}

TEST_F(DockPresenceTest, ASettingThatCannotBeStoredChangesNothing) {
    DockPresence& dock = presence(true);
    QFile::remove(defaults.filePath());
    // With a directory at that path the file cannot be written, even by a user whom file
    // permissions would not stop.
    ASSERT_TRUE(QDir(directory.path()).mkdir("defaults.json")); // the file's place is taken
    EXPECT_FALSE(dock.setShown(false));
    EXPECT_TRUE(desktop.log.isEmpty());
    // The store comes first and the policy follows only on success, so the taskbar and the stored
    // choice cannot drift apart.
    EXPECT_EQ(desktop.policy, ActivationPolicy::regular);
}

TEST_F(DockPresenceTest, ReopeningListsTolvaneAndOpensTheMainWindow) {
    struct Case {
        const char* name;
        bool shown = false;
        bool canOpenMain = true;
        bool ownsMenuBar = true;
        // The value handleReopen() returns: true lets the usual handling of a reopen go on, false
        // says that the main window has been dealt with. It is also true when the main window
        // could not be opened.
        bool goesOnWithItsOwnHandling = false;
        QStringList log;
    };
    const Case cases[] = {
        {.name = "shown: nothing to do", .shown = true, .goesOnWithItsOwnHandling = true, .log = {}},
        {.name = "hidden", .goesOnWithItsOwnHandling = false, .log = {"regular", "open main"}},
        {.name = "hidden, the focus elsewhere",
         .ownsMenuBar = false,
         .goesOnWithItsOwnHandling = false,
         .log = {"regular", "open main", "hand off", "reactivate", "key tolvane-main"}},
        {.name = "the main window's view never came on screen",
         .canOpenMain = false,
         .goesOnWithItsOwnHandling = true,
         .log = {"regular", "open main"}},
    };
    for (const Case& c : cases) {
        desktop = FakeDesktop();
        desktop.canOpenMain = c.canOpenMain;
        desktop.ownsMenuBar = c.ownsMenuBar;
        // Set even where the stored setting is "shown". That case still logs nothing, which shows
        // that the stored setting decides and not the current policy.
        desktop.policy = ActivationPolicy::accessory;
        DockPresence& dock = presence(c.shown);
        EXPECT_EQ(dock.handleReopen(), c.goesOnWithItsOwnHandling) << c.name;
        desktop.timeOut();
        EXPECT_EQ(desktop.log, c.log) << c.name;
        // Reopening switches the policy for the moment but must not overwrite what the user chose.
        EXPECT_EQ(store.isShown(), c.shown) << c.name << ": the stored setting stays";
    }
}

TEST_F(DockPresenceTest, TheStoredSettingIsAppliedAtStartUp) {
    // The desktop starts out with the regular policy, which already fits the stored setting, so no
    // request is made.
    presence(true).applyStoredSetting();
    EXPECT_TRUE(desktop.log.isEmpty());
    presence(false).applyStoredSetting();
    EXPECT_EQ(desktop.log, QStringList({"accessory"}));
}

} // namespace
} // namespace tolvane
