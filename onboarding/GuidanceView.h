#pragma once

#include "core/BetaGuidance.h"
#include "onboarding/welcome/WelcomeFlow.h"
#include "platform/Announcer.h"
#include "platform/Clock.h"
#include "platform/GlobalShortcuts.h"
#include "settings/blocks/ShortcutRecorder.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace tolvane {

class AppSettingsModel;
class AutostartEntry;
class GuidanceWindowPresenter;
class SelectionFallback;
class WelcomeView;

// The content of the guidance window: it reads a settings model of its own and the selection
// fallback into the welcome pages' values, binds the shortcut recorder to that model, and turns
// the pages' commands into actions of the guidance window, the shortcut guide, the language
// catalog and the screen reader. Made anew for every showing, so the guide starts at its first page.
class GuidanceView final : public QWidget {
    Q_OBJECT
public:
    struct Services {
        AutostartEntry* login = nullptr;
        GlobalShortcuts* shortcuts = nullptr;
        ShortcutName shortcutName;
        SelectionFallback* fallback = nullptr;
        ShortcutRecorder::LayoutCharacter layoutCharacter;
        Announcer announcer;
        std::function<bool()> isPointerEvent;
        std::function<void()> openLanguageSettings;
        std::function<void(QWidget* referenceWindow)> showShortcutGuide;
        Clock* clock = nullptr;

        // The running application's: the desktop's login entry and key grab, the Quick Panel
        // shortcut, the screen reader and the software centre.
        static Services live();
    };

    static constexpr int announcementPriority = 90;

    GuidanceView(GuidancePage page, GuidanceWindowPresenter& presenter, BetaGuidance& guidance, bool settlesMark,
                 Services services, QWidget* parent = nullptr);
    ~GuidanceView() override;

    WelcomeValues values() const;
    WelcomeView* welcomeView() const { return m_welcome; }
    ShortcutRecorder* recorder() const { return m_recorder; }
    AppSettingsModel& model() const { return *m_model; }

    // Closes the guidance window and, when asked and once the main window has appeared, opens it.
    void finish(bool openMainWindow);
    // Reads the shortcut and the login entry again, for a change made elsewhere meanwhile.
    void refreshModel();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WelcomeCommands commands();
    void valuesChanged();

    GuidanceWindowPresenter& m_presenter;
    BetaGuidance& m_guidance;
    Services m_services;
    std::unique_ptr<AppSettingsModel> m_model;
    ShortcutRecorder* m_recorder;
    WelcomeView* m_welcome;
    QPointer<QWidget> m_watchedWindow;
    bool m_appeared = false;
};

} // namespace tolvane
