#pragma once

#include "shell/DockPresence.h"

#include <QObject>
#include <QPointer>
#include <QRect>

#include <chrono>
#include <functional>
#include <optional>

class QScreen;
class QWidget;

namespace tolvane {

class SettingsWindow;

// Owns the one settings window: shows it, decides whether the window on screen can be shown again
// or must be rebuilt (always keeping its content, so the pane and its state survive), where to put
// it, and who gets the focus back when it closes: the application that was in front when the
// settings were opened from the background, unless the user went on to another Tolvane window.
//
// One kind of window serves whether Tolvane was in front or not: on X11 any window that takes the
// focus activates its application alike, so there is no separate non-activating form to switch to.
class SettingsWindowController : public QObject {
    Q_OBJECT
public:
    // What the controller asks of the desktop; tests stand in for it.
    struct Environment {
        // One of Tolvane's windows has the focus.
        std::function<bool()> isApplicationActive;
        // Brings Tolvane forward with `window` focused.
        std::function<void(QWidget* window)> activateApplication;
        // The window of another application that has the focus, if any.
        std::function<std::optional<RunningApplication>()> frontmostOtherApplication;
        std::function<void(const RunningApplication&)> returnFocus;
        std::function<bool(QWidget* window)> isOnActiveSpace;
        // The desktop (workspace) shown now, to tell a change since the last show.
        std::function<qint64()> activeSpace;
        std::function<std::chrono::steady_clock::time_point()> now;

        static Environment live();
    };

    // A window shown less than this long ago counts as being on the current desktop.
    static constexpr std::chrono::milliseconds recentShow{2000};

    explicit SettingsWindowController(Environment environment, QObject* parent = nullptr);

    // Builds a new, hidden window around `content` (the first content when none is given).
    std::function<SettingsWindow*(QWidget* content)> makeWindow;
    // Runs first on every show: closes the Quick Panel.
    std::function<void()> beforeShowing;

    // Shows the settings, on `screen` when one is given.
    void show(QScreen* screen = nullptr);
    SettingsWindow* window() const { return m_window; }
    const std::optional<RunningApplication>& returnApplication() const { return m_returnApplication; }

    // Where the window goes: left where it is while its midpoint is on the given screen (or, without
    // one, on any screen), otherwise centred in the visible area of that screen (or of the primary
    // one), with whole-pixel coordinates, halves away from zero.
    struct ScreenArea {
        QRect frame;
        QRect visible;
    };
    static QRect placed(const QRect& frame, const std::optional<ScreenArea>& given,
                        const QList<ScreenArea>& screens, const std::optional<ScreenArea>& primary);

    // Another window of the application took the focus.
    void windowBecameKey(QWidget* window);

private:
    bool canReuseWindow() const;
    bool wasShownRecently() const;
    void rebuildWindow();
    void windowWillClose();

    Environment m_environment;
    QPointer<SettingsWindow> m_window;
    std::optional<RunningApplication> m_returnApplication;
    bool m_settingsWasKey = false;
    struct Shown {
        qint64 space;
        std::chrono::steady_clock::time_point at;
    };
    std::optional<Shown> m_lastShown;
};

} // namespace tolvane
