#pragma once

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace tolvane {

// A top-level window of another application, as the window manager reports it (EWMH).
struct DesktopWindow {
    quint32 id = 0;
    qint64 pid = 0;        // _NET_WM_PID; 0 when the window does not say
    QString instanceName;  // WM_CLASS, first part ("xterm")
    QString className;     // WM_CLASS, second part ("XTerm"): the application's name as shown

    bool operator==(const DesktopWindow&) const = default;
};

// Terminal emulators: a synthesised Ctrl+C there would interrupt the program running inside.
bool isTerminal(const DesktopWindow& window);

// The desktop around Tolvane on X11 as the window manager describes it (EWMH): which window is
// active, which windows there are, and activating one. Without a display every question answers
// "nothing".
class X11Desktop {
public:
    X11Desktop();
    ~X11Desktop();
    X11Desktop(const X11Desktop&) = delete;
    X11Desktop& operator=(const X11Desktop&) = delete;

    static X11Desktop& shared();

    std::optional<DesktopWindow> activeWindow() const;
    // Every window the window manager manages (`_NET_CLIENT_LIST`), in its order.
    QList<DesktopWindow> clientWindows() const;
    // Asks the window manager to activate the window, as a pager would on a click.
    void activate(quint32 window) const;

private:
    struct Display;
    std::unique_ptr<Display> m_display;
};

} // namespace tolvane
