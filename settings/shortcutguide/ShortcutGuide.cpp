/*
 * Takes a floating card from the ready stage to the one beside the desktop's keyboard settings,
 * and hides it when the user or the end of the settings program calls for it. show() makes the
 * panel once and fills it through setView(); the view's buttons call back into
 * openSystemSettings() and dismiss(). A new stage on screen means a new view, not a changed one.
 * The callbacks hold a QPointer to the guide, so they do nothing once it is gone.
 */
#include "settings/shortcutguide/ShortcutGuide.h"

#include "platform/DesktopKeyboardSettings.h"
#include "platform/TolvaneCommand.h"
#include "platform/gui/LiveAnnouncer.h"
#include "settings/shortcutguide/ShortcutGuidePanel.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace tolvane {

const QString ShortcutGuide::noSettingsNotice = QStringLiteral(
    "Tolvane can't open this desktop's keyboard settings. Open them from your desktop's menu, then follow "
    "these steps.");

ShortcutGuide::ShortcutGuide(Opener open, Announcer announce, Clock& clock)
    : openShortcutSettings(std::move(open)), announcer(std::move(announce)), m_clock(clock) {
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive) applicationDidBecomeActive();
    });
}

// The panel has no parent widget to delete it. If it is already gone, the QPointer is null and the
// delete does nothing.
ShortcutGuide::~ShortcutGuide() {
    delete m_panel;
}

// The guide is made once and not deleted here, so the reference stays good. The application object
// must exist before the first call, since the constructor connects to it.
ShortcutGuide& ShortcutGuide::shared() {
    static auto* guide = new ShortcutGuide(
        [](std::function<void()> exited) { return DesktopKeyboardSettings::open(std::move(exited)); },
        liveAnnouncer());
    return *guide;
}

ShortcutGuideView* ShortcutGuide::view() const {
    return m_panel ? qobject_cast<ShortcutGuideView*>(m_panel->content()) : nullptr;
}

void ShortcutGuide::show(QWidget* referenceWindow) {
    bool wasVisible = false;
    if (m_panel) {
        wasVisible = m_panel->isVisible();
    } else {
        m_panel = new ShortcutGuidePanel;
        m_panel->dismiss = [guide = QPointer<ShortcutGuide>(this)] {
            if (guide) guide->dismiss();
        };
    }
    m_stage = Stage::ready;
    // This has to come before place(), which reads the panel's size: setContent() fits the panel
    // to the new card.
    setView(Stage::ready);

    if (!wasVisible) place(referenceWindow);
    m_panel->show();
    m_panel->raise();
    m_panel->activateWindow();
    // A screen reader starts at the title; no control is picked for the user.
    view()->focusTitle();
}

// Tries the right of the window, then its left, then the corner. Say the usable area spans x 16 to
// 1903 and the card is 340 wide: a window from 100 to 899 puts the card at 916, while one from
// 1000 to 1799 leaves no room on the right and puts it at 644.
void ShortcutGuide::place(QWidget* referenceWindow) {
    QScreen* screen = referenceWindow ? referenceWindow->screen() : nullptr;
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen && !QGuiApplication::screens().isEmpty()) screen = QGuiApplication::screens().first();
    if (!screen) return;
    const QRect visible =
        screen->availableGeometry().adjusted(screenInset, screenInset, -screenInset, -screenInset);
    const QSize size = m_panel->size();
    if (referenceWindow && referenceWindow->isVisible()) {
        const QRect reference = referenceWindow->frameGeometry();
        // The inner max keeps the clamp's upper bound from falling below its lower one when the
        // card is taller than the screen; the card then starts at the top.
        const int top = std::clamp(reference.top(), visible.top(),
                                   std::max(visible.top(), visible.bottom() + 1 - size.height()));
        const int right = reference.right() + 1 + besideGap;
        if (right + size.width() <= visible.right() + 1) {
            m_panel->move(right, top);
            return;
        }
        const int left = reference.left() - besideGap - size.width();
        if (left >= visible.left()) {
            m_panel->move(left, top);
            return;
        }
    }
    m_panel->move(visible.topLeft());
}

void ShortcutGuide::openSystemSettings() {
    if (!m_panel || !m_panel->isVisible() || m_stage != Stage::ready) return;
    // The callback keeps this number: if program 1 ends after opening 2 has begun, 1 no longer
    // matches and the card stays.
    const int opening = ++m_opening;
    m_openedAt = m_clock.now();
    const QPointer<ShortcutGuide> guide(this);
    const bool opened = openShortcutSettings && openShortcutSettings([guide, opening] {
                            if (guide) guide->settingsProgramDidEnd(opening);
                        });
    // The stage is still ready here, so the user can press the button again. An empty opener ends
    // up here too.
    if (!opened) {
        setView(Stage::ready, noSettingsNotice);
        if (announcer.announce) announcer.announce(noSettingsNotice, 90);
        return;
    }
    m_stage = Stage::besideSystemSettings;
    setView(m_stage);
    if (announcer.announce) announcer.announce(QStringLiteral("The steps stay open in Tolvane."), 90);
}

void ShortcutGuide::settingsProgramDidEnd(int opening) {
    if (opening != m_opening || m_stage != Stage::besideSystemSettings || !m_panel || !m_panel->isVisible())
        return;
    // A program that ends after 0.3 s leaves the card up; one that ends after 2 s or more takes it
    // away.
    if (m_clock.now() - m_openedAt < handOffTime) return;
    dismiss();
}

// Going back to ready also makes a later end of the settings program, or a return to the
// application, have no effect on the hidden card.
void ShortcutGuide::dismiss() {
    if (m_panel) m_panel->hide();
    m_stage = Stage::ready;
}

// Needs an existing panel and leaves m_stage to the caller. It may run inside a click on the old
// view's button, which works because setContent() deletes that view later, not at once.
void ShortcutGuide::setView(Stage stage, const QString& notice) {
    const QPointer<ShortcutGuide> guide(this);
    const auto dismissAction = [guide] {
        if (guide) guide->dismiss();
    };
    auto* view = new ShortcutGuideView(stage, DesktopKeyboardSettings::current(),
                                       TolvaneCommand::translateAndReplaceSelection(),
                                       {dismissAction,
                                        [guide] {
                                            if (guide) guide->openSystemSettings();
                                        },
                                        dismissAction},
                                       notice);
    m_panel->setContent(view);
    if (m_panel->isVisible()) view->focusTitle();
}

void ShortcutGuide::applicationDidBecomeActive() {
    if (!m_panel || !m_panel->isVisible() || m_stage != Stage::besideSystemSettings) return;
    // Wait a turn: the window that activated the application may be about to take the focus.
    QTimer::singleShot(0, this, [this] {
        // Checked again because the card may have been dismissed during that turn. Another active
        // window of the application keeps the focus.
        if (m_panel && m_panel->isVisible() && m_stage == Stage::besideSystemSettings &&
            !QApplication::activeWindow())
            m_panel->activateWindow();
    });
}

} // namespace tolvane
