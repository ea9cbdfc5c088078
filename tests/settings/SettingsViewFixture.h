/*
 * Gives settings tests a complete set of services without a real shortcut grab, a network request
 * or the user's own files. Real models run on a temporary defaults file, while the grabber and the
 * system hooks are fakes that a test steers through plain fields. A test takes services(), changes
 * the copy if needed and builds a view from it; calls, appearanceApplied and announcements then
 * show what the view asked for. The fixture must outlive the view, whose services are pointers and
 * callbacks into it.
 */
#pragma once

#include "core/DefaultsTranslationLibraryStorage.h"
#include "core/Diagnostics.h"
#include "core/TranslationLibrary.h"
#include "platform/AutostartEntry.h"
#include "platform/Clock.h"
#include "platform/GlobalShortcuts.h"
#include "platform/UserDefaults.h"
#include "settings/AppUpdates.h"
#include "settings/SettingsView.h"
#include "shell/SelectionFallback.h"

#include <QTemporaryDir>
#include <QWidget>

#include <set>

namespace tolvane::test {

// The key code is in a different numbering from usLayout(): C is 8 here and 54 there.
inline const KeyCombination ctrlAltC{8, KeyCombination::control | KeyCombination::option};
inline const ShortcutName showTranslator{"showTranslator", ctrlAltC};

// Tracks key codes and ignores modifiers, so two combinations on one key count as the same grab. A
// refused key leaves held as it was.
class FakeGrabber final : public HotKeyGrabber {
public:
    bool grab(const KeyCombination& combination) override {
        if (refused.count(combination.keyCode)) return false;
        held.insert(combination.keyCode);
        return true;
    }
    void ungrab(const KeyCombination& combination) override { held.erase(combination.keyCode); }
    bool isGrabbed(const KeyCombination& combination) const override { return held.count(combination.keyCode); }

    std::set<int> held;
    std::set<int> refused;
};

// A settings view over models of its own: a temporary defaults file and autostart folder, a fake
// desktop grab, a selection fallback whose permission the test decides, an unconfigured updater.
struct SettingsViewFixture {
    SettingsViewFixture() {
        shortcuts.declare(showTranslator);
        shortcuts.onRelease(showTranslator, [] {});
    }

    // Keys are named as on a US layout, whatever the machine running the tests has.
    static std::optional<QString> usLayout(quint32 x11KeyCode) {
        // X11 key codes are the kernel's codes plus 8, so C is 46 + 8 = 54. Keys not listed have
        // no name.
        static const QHash<quint32, QString> letters{{46 + 8, "c"}, {20 + 8, "t"}, {21 + 8, "y"}};
        if (letters.contains(x11KeyCode)) return letters.value(x11KeyCode);
        return std::nullopt;
    }

    // Returns a fresh struct each time. Its callbacks read window, lastClick and leftButtonHeld
    // when called, so a test may set these even after the view exists.
    SettingsView::Services services() {
        SettingsView::Services services;
        services.login = &login;
        services.shortcuts = &shortcuts;
        services.shortcutName = showTranslator;
        services.fallback = &fallback;
        services.updates = &updates;
        services.defaults = &defaults;
        services.diagnostics = &diagnostics;
        services.library = &library;
        // There is no presence object; the taskbar setting must be stored without one.
        services.dockPresence = [] { return nullptr; };
        services.applyAppearance = [this] { ++appearanceApplied; };
        services.settingsWindow = [this] { return window; };
        services.announcer = announcements.announcer();
        services.lastClick = [this] { return lastClick; };
        services.leftButtonHeld = [this] { return leftButtonHeld; };
        services.reduceMotion = [] { return false; };
        services.layoutCharacter = &usLayout;
        services.openLoginItems = [this] { calls << "openLoginItems"; };
        services.manageLanguages = [this] { calls << "manageLanguages"; };
        services.showGuide = [this] { calls << "showGuide"; };
        services.showShortcutGuide = [this](QWidget* reference) {
            calls << (reference == window ? "showShortcutGuide beside the settings" : "showShortcutGuide");
        };
        services.quitAndReopen = [this] { calls << "quitAndReopen"; };
        services.openFile = [this](const QString& path) { calls << "open " + path; };
        services.version = "0.1.0";
        services.supportAddress = "support@tolvane.org";
        services.updateSite = "tolvane.org";
        return services;
    }

    SelectionFallback::System fallbackSystem() {
        SelectionFallback::System system;
        system.hasAccess = [this] { return hasAccess; };
        system.requestAccess = [] {};
        system.isInApplications = [] { return true; };
        system.openPrivacySettings = [] {};
        return system;
    }

    AppUpdates::Environment updatesEnvironment() {
        AppUpdates::Environment environment;
        environment.checkFeed = []() -> QCoro::Task<UpdateCheckResult> { co_return UpdateCheckResult{}; };
        environment.isFrontmost = [] { return true; };
        environment.showAlert = [this](const QString& message, const QString&) { calls << "alert " + message; };
        environment.showUpdate = [](const UpdateRelease&, std::function<void()> finished) { finished(); };
        return environment;
    }

    // Order matters from here on: members are initialised as declared, so the folder comes before
    // the files in it and defaults before the models that take it. Destruction runs backwards,
    // which removes the folder last.
    QTemporaryDir directory;
    UserDefaults defaults{directory.filePath("defaults.json")};
    FakeGrabber grabber;
    GlobalShortcuts shortcuts{defaults, grabber};
    AutostartEntry login{directory.filePath("autostart/tolvane.desktop"), "/usr/bin/tolvane"};
    // Declared ahead of fallback, so the value is set should the fallback ask while it is being
    // constructed.
    bool hasAccess = true;
    SelectionFallback fallback{defaults, fallbackSystem()};
    ManualClock clock;
    AppUpdates updates{QVariantMap(), "https://updates.example.org/feed", updatesEnvironment(), defaults, clock};
    DiagnosticsStore diagnostics;
    TranslationLibrary library{std::make_unique<DefaultsTranslationLibraryStorage>(defaults)};
    RecordingAnnouncer announcements;
    QWidget* window = nullptr;
    std::optional<PointerClick> lastClick;
    bool leftButtonHeld = false;
    int appearanceApplied = 0;
    QStringList calls;
};

} // namespace tolvane::test
