#include "settings/shortcutguide/ShortcutGuide.h"

#include "platform/DesktopKeyboardSettings.h"
#include "platform/gui/LiveAnnouncer.h"
#include "settings/shortcutguide/ShortcutGuidePanel.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace tolvane {

ShortcutGuide::ShortcutGuide(std::function<bool()> open, Announcer announce)
    : openShortcutSettings(std::move(open)), announcer(std::move(announce)) {
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive) applicationDidBecomeActive();
    });
}

ShortcutGuide::~ShortcutGuide() {
    delete m_panel;
}

ShortcutGuide& ShortcutGuide::shared() {
    static auto* guide = new ShortcutGuide([] { return DesktopKeyboardSettings::open(); }, liveAnnouncer());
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
    setView(Stage::ready);

    if (!wasVisible) {
        QScreen* screen = referenceWindow ? referenceWindow->screen() : nullptr;
        if (!screen) screen = QGuiApplication::primaryScreen();
        if (!screen && !QGuiApplication::screens().isEmpty()) screen = QGuiApplication::screens().first();
        if (screen) {
            const QRect visible = screen->availableGeometry();
            m_panel->move(visible.left() + screenInset, visible.top() + screenInset);
        }
    }
    m_panel->show();
    m_panel->raise();
    m_panel->activateWindow();
    m_panel->setFocus();
}

void ShortcutGuide::openSystemSettings() {
    if (!m_panel || !m_panel->isVisible() || m_stage != Stage::ready) return;
    if (!openShortcutSettings || !openShortcutSettings()) return;
    m_stage = Stage::besideSystemSettings;
    setView(m_stage);
    if (announcer.announce) announcer.announce(QStringLiteral("The steps stay open in Tolvane."), 90);
}

void ShortcutGuide::dismiss() {
    if (m_panel) m_panel->hide();
    m_stage = Stage::ready;
}

void ShortcutGuide::setView(Stage stage) {
    const QPointer<ShortcutGuide> guide(this);
    const auto dismissAction = [guide] {
        if (guide) guide->dismiss();
    };
    m_panel->setContent(new ShortcutGuideView(stage, {dismissAction,
                                                      [guide] {
                                                          if (guide) guide->openSystemSettings();
                                                      },
                                                      dismissAction}));
}

void ShortcutGuide::applicationDidBecomeActive() {
    if (!m_panel || !m_panel->isVisible() || m_stage != Stage::besideSystemSettings) return;
    // Wait a turn: the window that activated the application may be about to take the focus.
    QTimer::singleShot(0, this, [this] {
        if (m_panel && m_panel->isVisible() && m_stage == Stage::besideSystemSettings &&
            !QApplication::activeWindow())
            m_panel->activateWindow();
    });
}

} // namespace tolvane
