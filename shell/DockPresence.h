#pragma once

#include "shell/DockIconStore.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class QWidget;

namespace tolvane {

// How Tolvane takes part in the taskbar: `regular` lists its windows there, `accessory` keeps them
// out of the taskbar and the pager (the tray icon stays either way).
enum class ActivationPolicy { regular, accessory };

// An application on the desktop, known by the window it last had active and the process that owns
// it; Tolvane itself by its process alone.
struct RunningApplication {
    quint32 window = 0;
    qint64 processId = 0;
    bool operator==(const RunningApplication&) const = default;
};

// Carries out the "tolvane.dockIcon" setting. While it is hidden, Tolvane's windows stay out of the
// taskbar, and when the last of them closes or is minimised, the application used before gets the
// focus back. A second launch of a hidden Tolvane lists it again until its last window goes.
//
// A window counts when it is an ordinary window or dialog that takes the focus: the Quick Panel, a
// tool window, never counts.
class DockPresence : public QObject {
    Q_OBJECT
public:
    // Every desktop service the presence uses, so that tests can stand in for the desktop.
    struct Environment {
        std::function<void(ActivationPolicy)> setPolicy;
        std::function<ActivationPolicy()> policy;
        std::function<bool(const RunningApplication&)> isFrontmost;
        // One of Tolvane's windows has the focus.
        std::function<bool()> ownsMenuBar;
        // The application active before Tolvane, unless its window has gone away since.
        std::function<std::optional<RunningApplication>()> previousApp;
        std::function<void(const RunningApplication&)> handOff;
        std::function<void()> reactivate;
        std::function<void()> hide;
        std::function<QWidget*()> settingsWindow;
        std::function<QWidget*()> mainWindow;
        std::function<QWidget*()> keyWindow;
        // Opens the main window; false when nothing could open it (its view never came on screen).
        std::function<bool()> openMain;
        // Visible counting windows, front to back.
        std::function<QList<QWidget*>()> countingWindows;
        std::function<void(QWidget*)> orderFront;
        std::function<void(QWidget*)> makeKey;
        // Tests `condition` at once and then every 50 ms, without blocking, until it holds or
        // `seconds` have passed; `completion` hears which.
        std::function<void(double seconds, std::function<bool()> condition,
                           std::function<void(bool)> completion)>
            waitUntil;

        // The desktop itself: the main window is the first visible window whose object name starts
        // with `mainWindowPrefix`.
        static Environment live(const QString& mainWindowPrefix, std::function<QWidget*()> settingsWindow,
                                std::function<bool()> openMain);
    };

    static constexpr double settleSeconds = 1.0;

    DockPresence(DockIconStore store, Environment environment, QObject* parent = nullptr);

    // The application's one presence, over the standard user defaults and the live desktop.
    static DockPresence& shared();

    // Whether `window` is one that counts, whether or not it is visible now.
    static bool counts(const QWidget* window);
    static RunningApplication thisApplication();

    const DockIconStore& store() const { return m_store; }
    Environment& environment() { return m_environment; }

    // Watches every window of the application for closing, minimising and hiding; once, at start-up.
    void startObserving();
    // Keeps the windows out of the taskbar when the stored setting says so; once, at start-up.
    void applyStoredSetting();
    // A new setting from the settings window. False when it could not be stored; nothing changes then.
    bool setShown(bool shown);
    // Another launch asked for Tolvane: true when nothing opened the main window, so the caller goes on
    // with its own handling.
    bool handleReopen();
    // A window is closing, being minimised or hidden.
    void windowWillGoAway(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void restoreMenuBar(QWidget* window);
    void restoreWindows(QWidget* focus, const QList<QPointer<QWidget>>& windows);

    DockIconStore m_store;
    Environment m_environment;
    bool m_handingBack = false;
};

} // namespace tolvane
