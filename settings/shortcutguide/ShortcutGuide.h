#pragma once

#include "platform/Announcer.h"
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

    // Opens the desktop's keyboard-shortcut settings; false when there is none to open.
    std::function<bool()> openShortcutSettings;
    Announcer announcer;

    ShortcutGuide(std::function<bool()> openShortcutSettings, Announcer announcer);
    ~ShortcutGuide() override;

    // Over the desktop's keyboard settings and the live announcer; made on first use.
    static ShortcutGuide& shared();

    Stage stage() const { return m_stage; }
    ShortcutGuidePanel* panel() const { return m_panel; }
    ShortcutGuideView* view() const;

    // Shows the card at `ready`, placed in the top-left corner of the reference window's screen
    // the first time it comes on screen; a card already showing keeps its place.
    void show(QWidget* referenceWindow = nullptr);
    // "Open Keyboard Settings": beside them once they opened; unchanged when they did not.
    void openSystemSettings();
    // "Not Now", "Done" and Escape.
    void dismiss();

private:
    void setView(Stage stage);
    void applicationDidBecomeActive();

    Stage m_stage = Stage::ready;
    QPointer<ShortcutGuidePanel> m_panel;
};

} // namespace tolvane
