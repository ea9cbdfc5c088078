/*
 * Talks to the window manager over Qt's own xcb connection and keeps no state, so answers are read
 * afresh from the server. Questions go through property reads that wait for their reply. Changes
 * take two ways: a property written on the window, which the window manager reads when it maps it,
 * and a message to the root window once the window is visible. Without a connection the functions
 * return early with a fixed answer.
 */
#include "platform/gui/DesktopWindows.h"

#include <QGuiApplication>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

namespace tolvane::DesktopWindows {

namespace {

constexpr quint32 allDesktops = 0xFFFFFFFF;
constexpr quint32 sourceIsPager = 2;

xcb_connection_t* connection() {
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t rootWindow(xcb_connection_t* c) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    return screen ? screen->root : xcb_window_t(0);
}

// Creates the atom when the server does not know the name yet, so XCB_ATOM_NONE only means that
// the request failed. Nothing is cached: each call waits for one round trip.
xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    const auto cookie = xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(c, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The event has room for five 32-bit values, so `data` must not be longer; slots left out stay
// zero.
void sendToRoot(xcb_connection_t* c, xcb_window_t window, xcb_atom_t type,
                std::initializer_list<quint32> data) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = type;
    int i = 0;
    for (const quint32 value : data)
        event.data.data32[i++] = value;
    // This mask addresses the client that redirects the root's children, which is the window
    // manager.
    xcb_send_event(c, 0, rootWindow(c),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(c);
}

// A property of 32-bit values of `type`; none when the window or the property is missing.
std::optional<QList<quint32>> values(xcb_connection_t* c, xcb_window_t window, const char* name,
                                     xcb_atom_t type) {
    // The length counts 32-bit units: at most 4096 values come back, and a longer property is cut
    // there.
    const auto cookie = xcb_get_property(c, 0, window, atom(c, name), type, 0, 4096);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(c, cookie, nullptr), &std::free);
    // A missing property answers with type none and format 0, so it ends here as well.
    if (!reply || reply->format != 32 || reply->type != type) return std::nullopt;
    const auto* data = static_cast<const quint32*>(xcb_get_property_value(reply.get()));
    // The length is in bytes: 12 bytes make 3 values. They are copied before the reply is freed.
    return QList<quint32>(data, data + xcb_get_property_value_length(reply.get()) / 4);
}

} // namespace

quint32 activeWindow() {
    xcb_connection_t* c = connection();
    if (!c) return 0;
    const xcb_atom_t property = atom(c, "_NET_ACTIVE_WINDOW");
    if (property == XCB_ATOM_NONE) return 0;
    const auto cookie = xcb_get_property(c, 0, rootWindow(c), property, XCB_ATOM_WINDOW, 0, 1);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(c, cookie, nullptr), &std::free);
    // A shorter value holds no window, and reading it would go past the reply's data.
    if (!reply || reply->type != XCB_ATOM_WINDOW || xcb_get_property_value_length(reply.get()) < 4) return 0;
    return *static_cast<const quint32*>(xcb_get_property_value(reply.get()));
}

void activate(quint32 window) {
    xcb_connection_t* c = connection();
    if (!c || !window) return;
    sendToRoot(c, window, atom(c, "_NET_ACTIVE_WINDOW"), {sourceIsPager, XCB_CURRENT_TIME, 0});
}

void showOnAllDesktops(QWindow* window) {
    xcb_connection_t* c = connection();
    if (!c || !window) return;
    // Asking for the id creates the native window if there is none yet, so the property can be set
    // before the first show.
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t desktop = atom(c, "_NET_WM_DESKTOP");
    // The property is what a window manager reads when it maps the window; once mapped, only a
    // message to the root window moves it.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, desktop, XCB_ATOM_CARDINAL, 32, 1, &allDesktops);
    if (window->isVisible()) sendToRoot(c, id, desktop, {allDesktops, sourceIsPager});
    xcb_flush(c);
}

void setSkipsTaskbar(QWindow* window, bool skips) {
    xcb_connection_t* c = connection();
    if (!c || !window) return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t skipTaskbar = atom(c, "_NET_WM_STATE_SKIP_TASKBAR");
    const xcb_atom_t skipPager = atom(c, "_NET_WM_STATE_SKIP_PAGER");
    const xcb_atom_t state = atom(c, "_NET_WM_STATE");
    if (window->isVisible()) {
        // A mapped window's state belongs to the window manager: ask it.
        constexpr quint32 remove = 0, add = 1;
        // One message may carry two states, so taskbar and pager change together.
        sendToRoot(c, id, state, {skips ? add : remove, skipTaskbar, skipPager, sourceIsPager});
        return;
    }
    // Before mapping, the window sets its own initial state; Qt keeps what it finds there.
    QList<quint32> atoms = values(c, id, "_NET_WM_STATE", XCB_ATOM_ATOM).value_or(QList<quint32>{});
    // Both are taken out first, so repeated calls add no duplicates, and other states in the list
    // survive: with `skips`, {A, skipTaskbar} becomes {A, skipTaskbar, skipPager}.
    atoms.removeAll(skipTaskbar);
    atoms.removeAll(skipPager);
    if (skips) atoms << skipTaskbar << skipPager;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32, uint32_t(atoms.size()),
                        atoms.constData());
    xcb_flush(c);
}

qint64 processOf(quint32 window) {
    xcb_connection_t* c = connection();
    if (!c || !window) return 0;
    const auto pid = values(c, window, "_NET_WM_PID", XCB_ATOM_CARDINAL);
    return pid && !pid->isEmpty() ? qint64(pid->first()) : 0;
}

// An unknown `processId` (0 or less) skips the process test. Signal 0 sends nothing and only
// probes; an error other than ESRCH, such as a lack of permission, still counts as a living
// process.
bool isGone(quint32 window, qint64 processId) {
    xcb_connection_t* c = connection();
    if (!c || !window) return true;
    // The window manager keeps WM_STATE on the windows it manages, normal or iconic; a destroyed
    // window has none, a withdrawn one says so.
    const auto state = values(c, window, "WM_STATE", atom(c, "WM_STATE"));
    constexpr quint32 withdrawn = 0;
    if (!state || state->isEmpty() || state->first() == withdrawn) return true;
    // A window can outlive its process for a moment, until the server notices the client is gone.
    return processId > 0 && kill(pid_t(processId), 0) != 0 && errno == ESRCH;
}

qint64 currentDesktop() {
    xcb_connection_t* c = connection();
    if (!c) return 0;
    const auto desktop = values(c, rootWindow(c), "_NET_CURRENT_DESKTOP", XCB_ATOM_CARDINAL);
    // 0 stands both for the first desktop and for no answer.
    return desktop && !desktop->isEmpty() ? qint64(desktop->first()) : 0;
}

bool isOnCurrentDesktop(QWindow* window) {
    xcb_connection_t* c = connection();
    if (!c || !window) return true;
    const auto desktop = values(c, xcb_window_t(window->winId()), "_NET_WM_DESKTOP", XCB_ATOM_CARDINAL);
    if (!desktop || desktop->isEmpty() || desktop->first() == allDesktops) return true;
    // A window on desktop 2 while desktop 0 is shown gives false.
    return qint64(desktop->first()) == currentDesktop();
}

QList<quint32> stackingOrder() {
    xcb_connection_t* c = connection();
    if (!c) return {};
    return values(c, rootWindow(c), "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW).value_or(QList<quint32>{});
}

} // namespace tolvane::DesktopWindows
