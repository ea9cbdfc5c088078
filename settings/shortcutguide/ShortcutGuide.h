#pragma once

#include "platform/Announcer.h"
#include "platform/Clock.h"
#include "settings/shortcutguide/ShortcutGuideView.h"

#include <QObject>
#include <QPointer>

#include <functional>

namespace tolvane {

class ShortcutGuidePanel;

// Walks the user through binding "Translate and Replace with Tolvane" to a key in the desktop's
// own keyboard settings, which Tolvane cannot see: a small card offers to open those settings and
// then stays beside them with the steps until the user is done with it.
class ShortcutGuide : public QObject {
    Q_OBJECT
public:
    using Stage = ShortcutGuideStage;

    static constexpr int screenInset = 16;
    // Room between the card and the window that opened it.
    static constexpr int besideGap = 16;
    // A settings program that ends this soon after it was started handed the request to a copy of
    // itself that was already running (GNOME's and KDE's do): its window is still there.
    static constexpr Duration handOffTime = std::chrono::seconds(2);
    static const QString noSettingsNotice;

    // Opens the desktop's keyboard-shortcut settings and runs its argument once that program has
    // ended; false when there is none to open.
    using Opener = std::function<bool(std::function<void()> exited)>;
    Opener openShortcutSettings;
    Announcer announcer;

    ShortcutGuide(Opener openShortcutSettings, Announcer announcer, Clock& clock = Clock::live());
    ~ShortcutGuide() override;

    // Over the desktop's keyboard settings and the live announcer; made on first use.
    static ShortcutGuide& shared();

    Stage stage() const { return m_stage; }
    ShortcutGuidePanel* panel() const { return m_panel; }
    ShortcutGuideView* view() const;

    // Shows the card at `ready`, placed beside the reference window (in the top-left corner of the
    // screen when there is no room beside it, or no reference window) when it comes on screen; a
    // card already showing keeps its place.
    void show(QWidget* referenceWindow = nullptr);
    // "Open Keyboard Settings": beside them once they opened; the card says so when there are none
    // to open. A card beside them goes once the settings program has ended.
    void openSystemSettings();
    // "Not Now", "Done" and Escape.
    void dismiss();

private:
    void setView(Stage stage, const QString& notice = {});
    void place(QWidget* referenceWindow);
    void applicationDidBecomeActive();
    void settingsProgramDidEnd(int opening);

    Clock& m_clock;
    Stage m_stage = Stage::ready;
    // Counts the openings, so that the end of a program started earlier does not close the card.
    int m_opening = 0;
    Instant m_openedAt{};
    QPointer<ShortcutGuidePanel> m_panel;
};

} // namespace tolvane
