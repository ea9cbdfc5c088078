/*
 * Keeps one settings window and takes it through each show: reuse or rebuild, remember which
 * application had the focus, place the window, then show and activate it. The desktop is reached
 * through the functions in Environment, with live() binding them to Qt and DesktopWindows. The way
 * back, m_returnApplication, is set by a show from the background, may be dropped by
 * windowBecameKey(), and is used up by windowWillClose(). makeWindow must be installed before the
 * first show, or no window appears.
 */
#include "settings/window/SettingsWindowController.h"

#include "settings/frame/SettingsContent.h"
#include "settings/window/SettingsWindow.h"
#include "platform/gui/DesktopWindows.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <cmath>

namespace tolvane {

namespace {

SettingsWindowController::ScreenArea areaOf(const QScreen* screen) {
    return {screen->geometry(), screen->availableGeometry()};
}

} // namespace

SettingsWindowController::Environment SettingsWindowController::Environment::live() {
    Environment environment;
    environment.isApplicationActive = [] { return QApplication::activeWindow() != nullptr; };
    environment.activateApplication = [](QWidget* window) {
        window->raise();
        window->activateWindow();
        // Opened from the tray, Tolvane is not the active application, and a window manager that
        // prevents focus stealing may refuse it the focus; asked as a pager, on the user's
        // behalf, once the window is mapped, it grants it.
        QTimer::singleShot(0, window, [window] {
            if (window->isVisible()) DesktopWindows::activate(quint32(window->winId()));
        });
    };
    environment.frontmostOtherApplication = []() -> std::optional<RunningApplication> {
        const quint32 active = DesktopWindows::activeWindow();
        const qint64 process = active ? DesktopWindows::processOf(active) : 0;
        // A window of this very process is not another application, so it gives no way back.
        if (!active || process == QCoreApplication::applicationPid()) return std::nullopt;
        return RunningApplication{active, process};
    };
    environment.returnFocus = [](const RunningApplication& application) {
        // A window that went away meanwhile is never activated: focus stays where it is.
        if (!DesktopWindows::isGone(application.window, application.processId))
            DesktopWindows::activate(application.window);
    };
    environment.isOnActiveSpace = [](QWidget* window) {
        return DesktopWindows::isOnCurrentDesktop(window->windowHandle());
    };
    environment.activeSpace = [] { return DesktopWindows::currentDesktop(); };
    environment.now = [] { return std::chrono::steady_clock::now(); };
    return environment;
}

SettingsWindowController::SettingsWindowController(Environment environment, QObject* parent)
    : QObject(parent), m_environment(std::move(environment)) {}

void SettingsWindowController::show(QScreen* screen) {
    if (beforeShowing) beforeShowing();
    // Read before a rebuild, which hides the old window and could thereby change the answer.
    const bool active = m_environment.isApplicationActive();
    if (!m_window || !canReuseWindow()) rebuildWindow();
    if (!m_window) return;

    if (active) {
        // With the focus already in Tolvane there is no other application to go back to, and one
        // remembered earlier is dropped.
        m_returnApplication.reset();
    } else {
        m_returnApplication = m_environment.frontmostOtherApplication();
        // The settings have to take the focus anew before a move to another window can cancel this
        // way back.
        m_settingsWasKey = false;
    }
    // Set only after canReuseWindow() has run, since that compares against the previous show.
    m_lastShown = Shown{m_environment.activeSpace(), m_environment.now()};
    if (m_window->isMinimized()) m_window->showNormal();

    std::optional<ScreenArea> given;
    if (screen) given = areaOf(screen);
    QList<ScreenArea> screens;
    for (const QScreen* each : QGuiApplication::screens())
        screens << areaOf(each);
    std::optional<ScreenArea> primary;
    if (const QScreen* main = QGuiApplication::primaryScreen()) primary = areaOf(main);
    // A window not yet on screen is measured by its size hint, the size its layout will give it.
    const QRect frame = m_window->isVisible() ? m_window->geometry() : QRect(m_window->pos(), m_window->sizeHint());
    const QRect target = placed(frame, given, screens, primary);
    if (target.topLeft() != frame.topLeft()) m_window->move(target.topLeft());

    m_window->show();
    m_environment.activateApplication(m_window);
}

// Works on plain rectangles and changes only the position, never the size. A 640x480 frame centred
// in a visible area of 1920x1040 at the origin goes to x = 960 - 320 = 640 and y = 520 - 240 =
// 280. At a width of 641, x is 639.5 and rounds to 640.
QRect SettingsWindowController::placed(const QRect& frame, const std::optional<ScreenArea>& given,
                                       const QList<ScreenArea>& screens, const std::optional<ScreenArea>& primary) {
    // QRectF takes the true middle: for a width of 1920 from 0 that is 960, where QRect::center()
    // gives 959.
    const QPointF midpoint = QRectF(frame).center();
    const auto holds = [&midpoint](const ScreenArea& area) { return QRectF(area.frame).contains(midpoint); };
    std::optional<ScreenArea> target;
    if (given) {
        if (holds(*given)) return frame;
        target = given;
    } else {
        for (const ScreenArea& area : screens)
            if (holds(area)) return frame;
        // Without a primary screen the first in the list serves; with no screens at all the frame
        // stays as it is.
        target = primary ? primary : (screens.isEmpty() ? std::nullopt : std::optional(screens.first()));
        if (!target) return frame;
    }
    const QRectF visible(target->visible);
    // std::round takes halves away from zero.
    const int x = static_cast<int>(std::round(visible.center().x() - frame.width() * 0.5));
    const int y = static_cast<int>(std::round(visible.center().y() - frame.height() * 0.5));
    return QRect(QPoint(x, y), frame.size());
}

// Needs a non-null m_window, which show() checks first. The order matters: an open sheet or a
// minimized window is reused whichever desktop it is on, and only then do visibility and desktop
// decide.
bool SettingsWindowController::canReuseWindow() const {
    // A window showing a sheet keeps it; rebuilding would lose what the user is reviewing.
    for (const QWidget* sheet : m_window->findChildren<QWidget*>(QString::fromLatin1(SettingsContent::sheetName)))
        if (!sheet->isHidden()) return true;
    if (m_window->isMinimized()) return true;
    return m_window->isVisible() && (m_environment.isOnActiveSpace(m_window) || wasShownRecently());
}

// Covers a window that is not yet reported on the current desktop just after a show. The desktop
// must be the same and the age strictly under the limit: 1999 ms counts, 2000 ms does not.
bool SettingsWindowController::wasShownRecently() const {
    return m_lastShown && m_lastShown->space == m_environment.activeSpace() &&
           m_environment.now() - m_lastShown->at < recentShow;
}

// Moves the content from the old window into a new one. The old geometry is read first, then
// saving and willClose are switched off so that retiring the window neither writes a frame nor
// runs windowWillClose(). The content is taken out before the old window is deleted, as it would
// otherwise be destroyed with it as a child.
void SettingsWindowController::rebuildWindow() {
    QPointer<SettingsWindow> old = m_window;
    QWidget* content = nullptr;
    QRect oldFrame;
    if (old) {
        oldFrame = old->geometry();
        old->forgetFrame();
        old->willClose = nullptr;
        old->hide();
        content = old->takeContent();
    }
    if (!makeWindow) return;
    SettingsWindow* window = makeWindow(content);
    if (old) {
        window->setGeometry(oldFrame);
        // Deletion waits for the event loop, so code of the old window still on the call stack can
        // finish.
        old->deleteLater();
    }
    m_window = window;
    window->willClose = [this] { windowWillClose(); };
}

void SettingsWindowController::windowBecameKey(QWidget* window) {
    // A null window means that no window of Tolvane has the focus now, which leaves the way back
    // intact.
    if (!window || !m_window) return;
    if (window == m_window) {
        m_settingsWasKey = true;
        return;
    }
    // Going on to the main window cancels the way back; a panel or a floating card does not.
    const bool canBecomeMain = window->windowType() == Qt::Window || window->windowType() == Qt::Dialog;
    if (m_settingsWasKey && canBecomeMain && !window->testAttribute(Qt::WA_ShowWithoutActivating))
        m_returnApplication.reset();
}

void SettingsWindowController::windowWillClose() {
    // Focus is handed back only while Tolvane still has it; if the user has already moved
    // elsewhere, closing the settings does not pull them away.
    if (m_returnApplication && m_environment.isApplicationActive()) m_environment.returnFocus(*m_returnApplication);
    m_returnApplication.reset();
    m_settingsWasKey = false;
}

} // namespace tolvane
