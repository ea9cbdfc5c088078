/*
 * Listens on Qt's own xcb connection for changes to one root window property and emits activated()
 * with the window that is then active. The constructor finds the atom, selects property changes
 * and installs the object as a native event filter; without a connection, screen or atom it stops
 * before that and no event arrives. The event says only that the property changed, so the filter
 * asks DesktopWindows for the window.
 */
#include "platform/gui/ActiveWindowWatcher.h"

#include "platform/gui/DesktopWindows.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <memory>

namespace tolvane {

ActiveWindowWatcher::ActiveWindowWatcher(QObject* parent) : QObject(parent) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) return;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!screen) return;
    m_root = screen->root;
    const char name[] = "_NET_ACTIVE_WINDOW";
    // The length leaves out the terminating zero: 18 bytes.
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> atom(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr), &free);
    if (!atom) return;
    m_activeAtom = atom->atom;
    // Qt listens to the root window's property changes already; add them to whatever it selected
    // rather than replacing its choice.
    std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&free)> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, m_root), nullptr), &free);
    const uint32_t mask = (attributes ? attributes->your_event_mask : 0) | XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(c, m_root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

ActiveWindowWatcher::~ActiveWindowWatcher() {
    // The application object may already be gone when this runs.
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool ActiveWindowWatcher::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // Masks off the bit that marks events sent with SendEvent.
    if ((event->response_type & ~0x80) != XCB_PROPERTY_NOTIFY) return false;
    const auto* notify = static_cast<const xcb_property_notify_event_t*>(message);
    if (notify->window != m_root || notify->atom != m_activeAtom) return false;
    // Zero means no window is active, and nothing is emitted.
    if (const quint32 window = DesktopWindows::activeWindow()) emit activated(window);
    // Returning false lets Qt handle the event as well.
    return false;
}

} // namespace tolvane
