#include "platform/gui/X11Desktop.h"

#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>

namespace tolvane::x11Desktop {

namespace {

template <typename Reply> using Owned = std::unique_ptr<Reply, decltype(&free)>;

xcb_connection_t* connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t root(xcb_connection_t* c) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    return screen ? screen->root : xcb_window_t(XCB_WINDOW_NONE);
}

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    const Owned<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr), &free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// A property of 32-bit values of `type`; none when the window or the property is missing.
std::optional<QList<quint32>> values(xcb_connection_t* c, xcb_window_t window, const char* name,
                                     xcb_atom_t type) {
    const Owned<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, atom(c, name), type, 0, 4096), nullptr),
        &free);
    if (!reply || reply->format != 32 || reply->type != type) return std::nullopt;
    const auto* data = static_cast<const quint32*>(xcb_get_property_value(reply.get()));
    return QList<quint32>(data, data + xcb_get_property_value_length(reply.get()) / 4);
}

qint64 processOf(xcb_connection_t* c, xcb_window_t window) {
    const auto pid = values(c, window, "_NET_WM_PID", XCB_ATOM_CARDINAL);
    return pid && !pid->isEmpty() ? qint64(pid->first()) : 0;
}

void sendToRoot(xcb_connection_t* c, xcb_window_t window, const char* type, std::array<quint32, 5> data) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atom(c, type);
    std::copy(data.begin(), data.end(), message.data.data32);
    xcb_send_event(c, 0, root(c), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(c);
}

// EWMH source indication: the request comes from a pager, that is on the user's behalf; window
// managers grant it where they would refuse an application stealing the focus.
constexpr quint32 sourcePager = 2;

} // namespace

std::optional<DesktopWindow> activeWindow() {
    xcb_connection_t* c = connection();
    if (!c) return std::nullopt;
    const auto active = values(c, root(c), "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW);
    if (!active || active->isEmpty() || active->first() == XCB_WINDOW_NONE) return std::nullopt;
    return DesktopWindow{active->first(), processOf(c, active->first())};
}

bool isGone(const DesktopWindow& window) {
    xcb_connection_t* c = connection();
    if (!c || window.id == XCB_WINDOW_NONE) return true;
    // The window manager keeps WM_STATE on the windows it manages, normal or iconic; a destroyed
    // window has none, a withdrawn one says so.
    const xcb_atom_t wmState = atom(c, "WM_STATE");
    const auto state = values(c, window.id, "WM_STATE", wmState);
    constexpr quint32 withdrawn = 0;
    if (!state || state->isEmpty() || state->first() == withdrawn) return true;
    // A process that ended takes its windows along, but a window can outlive it briefly, and a pid
    // can be reused later: check the process as well when the window named one.
    if (window.processId > 0 && kill(pid_t(window.processId), 0) != 0 && errno == ESRCH) return true;
    return false;
}

bool activate(const DesktopWindow& window) {
    xcb_connection_t* c = connection();
    if (!c || isGone(window)) return false;
    sendToRoot(c, window.id, "_NET_ACTIVE_WINDOW", {sourcePager, XCB_CURRENT_TIME, 0, 0, 0});
    return true;
}

void setSkipsTaskbar(QWindow* window, bool skips) {
    xcb_connection_t* c = connection();
    if (!c || !window) return;
    const xcb_window_t id = xcb_window_t(window->winId());
    const xcb_atom_t skipTaskbar = atom(c, "_NET_WM_STATE_SKIP_TASKBAR");
    const xcb_atom_t skipPager = atom(c, "_NET_WM_STATE_SKIP_PAGER");
    if (window->isVisible()) {
        // A mapped window's state belongs to the window manager: ask it.
        constexpr quint32 remove = 0, add = 1;
        sendToRoot(c, id, "_NET_WM_STATE", {skips ? add : remove, skipTaskbar, skipPager, sourcePager, 0});
        return;
    }
    // Before mapping, the window sets its own initial state; Qt keeps what it finds there.
    const xcb_atom_t stateAtom = atom(c, "_NET_WM_STATE");
    QList<quint32> state = values(c, id, "_NET_WM_STATE", XCB_ATOM_ATOM).value_or(QList<quint32>{});
    state.removeAll(skipTaskbar);
    state.removeAll(skipPager);
    if (skips) state << skipTaskbar << skipPager;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, stateAtom, XCB_ATOM_ATOM, 32, uint32_t(state.size()),
                        state.constData());
    xcb_flush(c);
}

QList<quint32> stackingOrder() {
    xcb_connection_t* c = connection();
    if (!c) return {};
    return values(c, root(c), "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW).value_or(QList<quint32>{});
}

} // namespace tolvane::x11Desktop
