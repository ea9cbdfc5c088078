#pragma once

#include "platform/Announcer.h"
#include "platform/GlobalShortcuts.h"
#include "platform/gui/PointerEventProbe.h"
#include "settings/AppAppearance.h"
#include "settings/SettingsCommands.h"
#include "settings/SettingsValues.h"
#include "settings/blocks/ShortcutRecorder.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace tolvane {

class AppSettingsModel;
class AppUpdates;
class AutostartEntry;
class DiagnosticsStore;
class DockPresence;
class SelectionFallback;
class SettingsContent;
class TranslationLibrary;
class UserDefaults;

// The root of the settings window, and the one place where the panes meet the rest of Tolvane: it
// reads the models into `SettingsValues` whenever one of them changes, hands the panes
// `SettingsCommands` through which every change goes, keeps the shortcut recorder bound to the
// global shortcut, opens the diagnostics review, and speaks for the settings while their window
// is on screen. Its state (the section shown, an open review) lasts as long as it does, also when
// its window is rebuilt.
class SettingsView final : public QWidget {
    Q_OBJECT
public:
    // What the view works with. `live()` is the running application's; tests hand in their own
    // models over fakes.
    struct Services {
        AutostartEntry* login = nullptr;
        GlobalShortcuts* shortcuts = nullptr;
        ShortcutName shortcutName;
        SelectionFallback* fallback = nullptr;
        AppUpdates* updates = nullptr;
        UserDefaults* defaults = nullptr;
        DiagnosticsStore* diagnostics = nullptr;
        TranslationLibrary* library = nullptr;
        // Empty until the application has one.
        std::function<DockPresence*()> dockPresence;
        std::function<void()> applyAppearance;
        std::function<QWidget*()> settingsWindow;
        Announcer announcer;
        // The action being handled came from a pointer click.
        // The last left click and whether the left button is down now.
        std::function<std::optional<PointerClick>()> lastClick;
        std::function<bool()> leftButtonHeld;
        std::function<bool()> reduceMotion;
        ShortcutRecorder::LayoutCharacter layoutCharacter;
        std::function<void()> openLoginItems;
        std::function<void()> manageLanguages;
        std::function<void()> showGuide;
        std::function<void(QWidget* referenceWindow)> showShortcutGuide;
        std::function<void()> quitAndReopen;
        // Opens a file in the desktop's viewer for it.
        std::function<void(const QString& path)> openFile;
        // Where the acknowledgements are installed; empty or missing: nothing opens.
        QString acknowledgementsPath;
        QString version;
        // The source revision of the build; empty outside a git checkout.
        QString build;
        QString supportAddress;
        // Where this build looks for new versions; empty in a build that does not check.
        QString updateSite;

        static Services live();
    };

    explicit SettingsView(Services services, QWidget* parent = nullptr);
    ~SettingsView() override;

    SettingsValues values() const;
    SettingsCommands commands();
    // "Version 0.1.0 (1a2b3c4)", "Version 0.1.0" without a build part, or "Version —" when the build
    // gave no version.
    static QString versionText(const QString& version, const QString& build);

    SettingsContent* content() const { return m_content; }
    ShortcutRecorder* recorder() const { return m_recorder; }
    AppSettingsModel& model() const { return *m_model; }
    // The diagnostics review on screen, if any.
    QWidget* diagnosticsSheet() const { return m_diagnostics; }

    // Reads the login entry, the shortcut and the permission to press keys again: a change made
    // elsewhere (the desktop's startup settings, the welcome guide) shows up.
    void refresh();
    void openDiagnostics();

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    void valuesChanged();
    void announce(const QString& text, int priority);
    bool isClickOnSettings() const;
    void setAppearance(AppAppearance appearance);
    void setShowsInDock(bool shown);
    void setAutomaticallyChecksForUpdates(bool enabled);
    void openAcknowledgements();

    Services m_services;
    std::unique_ptr<AppSettingsModel> m_model;
    AppAppearance m_appearance;
    bool m_showsInDock;
    ShortcutRecorder* m_recorder;
    SettingsContent* m_content;
    QPointer<QWidget> m_diagnostics;
    bool m_valuesQueued = false;
};

} // namespace tolvane
