/*
 * Reads the active window and the window list from properties on the X root window, describes each
 * window by process id and class names, and asks the window manager to activate one. All requests
 * share the connection opened in the constructor. If opening fails, the pointer stays null and the
 * queries return empty results while activation does nothing. Matching a window against the
 * terminal names needs no connection.
 */
#include "platform/X11Desktop.h"

#include <QStringList>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace tolvane {

namespace {

const QStringList terminalClasses{
    "xterm",       "uxterm",         "urxvt",          "rxvt",           "gnome-terminal",
    "gnome-terminal-server", "konsole", "xfce4-terminal", "mate-terminal", "lxterminal",
    "qterminal",   "terminator",     "tilix",          "alacritty",      "kitty",
    "st",          "st-256color",    "foot",           "footclient",     "wezterm",
    "org.wezfurlong.wezterm", "sakura", "terminology", "guake",          "tilda",
    "yakuake",     "cool-retro-term", "deepin-terminal", "kgx",          "org.gnome.console",
    "eterm",       "aterm",          "termite",        "terminal",       "io.elementary.terminal",
};

} // namespace

// Either half of the window's class may match, whole and ignoring case: "XTerm" matches "xterm",
// but "xterm-custom" does not.
bool isTerminal(const DesktopWindow& window) {
    return terminalClasses.contains(window.instanceName, Qt::CaseInsensitive) ||
           terminalClasses.contains(window.className, Qt::CaseInsensitive);
}

struct X11Desktop::Display {
    ::Display* x = nullptr;

    ~Display() {
        if (x) XCloseDisplay(x);
    }

    Atom atom(const char* name) const { return XInternAtom(x, name, False); }

    // The first 32-bit item of a window property, if it has one.
    std::optional<unsigned long> cardinal(Window window, Atom property, Atom type) const {
        // These stay as they are when the property is missing: the call still succeeds, with type
        // None and no items, so the type check below has to tell.
        Atom actualType = None;
        int format = 0;
        unsigned long items = 0, remaining = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(x, window, property, 0, 1, False, type, &actualType, &format, &items, &remaining,
                               &data) != Success)
            return std::nullopt;
        std::optional<unsigned long> value;
        // Xlib hands out format 32 items as unsigned long, even where that is 64 bits wide, so the
        // data must not be read as 32-bit integers.
        if (data && actualType == type && format == 32 && items == 1) value = *reinterpret_cast<unsigned long*>(data);
        if (data) XFree(data);
        return value;
    }

    DesktopWindow describe(Window id) const {
        DesktopWindow window;
        window.id = quint32(id);
        // A window without the property gets pid 0.
        window.pid = qint64(cardinal(id, atom("_NET_WM_PID"), XA_CARDINAL).value_or(0));
        XClassHint hint{};
        // Without a class hint both names stay empty. The two strings belong to the caller and are
        // freed once copied.
        if (XGetClassHint(x, id, &hint)) {
            window.instanceName = QString::fromLocal8Bit(hint.res_name);
            window.className = QString::fromLocal8Bit(hint.res_class);
            XFree(hint.res_name);
            XFree(hint.res_class);
        }
        return window;
    }
};

X11Desktop::X11Desktop() : m_display(std::make_unique<Display>()) {
    m_display->x = XOpenDisplay(nullptr);
    if (!m_display->x) return;
}

X11Desktop::~X11Desktop() = default;

X11Desktop& X11Desktop::shared() {
    // Never deleted, so the connection stays open until the process ends and no destructor runs
    // during static teardown.
    static auto* desktop = new X11Desktop;
    return *desktop;
}

std::optional<DesktopWindow> X11Desktop::activeWindow() const {
    const Display& display = *m_display;
    if (!display.x) return std::nullopt;
    const Window root = DefaultRootWindow(display.x);
    const auto active = display.cardinal(root, display.atom("_NET_ACTIVE_WINDOW"), XA_WINDOW);
    // The property can exist and still hold None, when no window has the focus.
    if (!active || *active == None) return std::nullopt;
    return display.describe(*active);
}

QList<DesktopWindow> X11Desktop::clientWindows() const {
    const Display& display = *m_display;
    if (!display.x) return {};
    Atom actualType = None;
    int format = 0;
    unsigned long items = 0, remaining = 0;
    unsigned char* data = nullptr;
    // More clients than any desktop holds; the list is read in one request.
    constexpr long maximumClients = 4096;
    // The length counts 32-bit units, one per window id, so a longer list is cut after 4096
    // entries.
    if (XGetWindowProperty(display.x, DefaultRootWindow(display.x), display.atom("_NET_CLIENT_LIST"), 0,
                           maximumClients, False, XA_WINDOW, &actualType, &format, &items, &remaining,
                           &data) != Success)
        return {};
    QList<DesktopWindow> windows;
    if (data && actualType == XA_WINDOW && format == 32) {
        const auto* ids = reinterpret_cast<const unsigned long*>(data);
        for (unsigned long i = 0; i < items; ++i)
            windows.append(display.describe(ids[i]));
    }
    if (data) XFree(data);
    return windows;
}

void X11Desktop::activate(quint32 window) const {
    const Display& display = *m_display;
    if (!display.x || !window) return;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = display.atom("_NET_ACTIVE_WINDOW");
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2; // from a pager: the user asked for it, so no focus-stealing guard
    // CurrentTime is zero, meaning no particular event's timestamp is given.
    event.xclient.data.l[1] = CurrentTime;
    // Sent to the root window with these masks, the message reaches the window manager, which
    // decides whether to act on it.
    XSendEvent(display.x, DefaultRootWindow(display.x), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
    // No reply is awaited here, so without the flush the request could sit in Xlib's output
    // buffer.
    XFlush(display.x);
}

} // namespace tolvane
