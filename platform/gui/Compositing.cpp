/*
 * Follows whether a compositing manager runs, by asking the X server who owns one selection. The
 * constructor names the selection, subscribes to changes of its owner and takes the first answer.
 * Later notices reach the event filter, which asks again and passes the result to the setter, the
 * one place that emits the signal.
 */
#include "platform/gui/Compositing.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <xcb/xcb.h>

#include <cstring>

namespace tolvane {

namespace {

Display* display() {
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

} // namespace

Compositing& Compositing::instance() {
    static Compositing* compositing = new Compositing;
    return *compositing;
}

Compositing::Compositing() {
    Display* x = display();
    if (!x) return;
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(DefaultScreen(x));
    m_selection = XInternAtom(x, name.constData(), False);
    int eventBase = 0;
    int errorBase = 0;
    if (XFixesQueryExtension(x, &eventBase, &errorBase)) {
        m_selectionNotifyEvent = eventBase + XFixesSelectionNotify;
        XFixesSelectSelectionInput(x, DefaultRootWindow(x), m_selection,
                                   XFixesSetSelectionOwnerNotifyMask |
                                       XFixesSelectionWindowDestroyNotifyMask |
                                       XFixesSelectionClientCloseNotifyMask);
        XFlush(x);
        qGuiApp->installNativeEventFilter(this);
    }
    // Asked after subscribing, so that an owner change in between still arrives as a notice
    // instead of being missed.
    m_active = queryOwner();
}

bool Compositing::queryOwner() const {
    Display* x = display();
    return x && XGetSelectionOwner(x, m_selection) != None;
}

void Compositing::set(bool active) {
    if (active == m_active) return;
    m_active = active;
    emit changed(active);
}

bool Compositing::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit only marks an event sent by another client, so it is masked off before the
    // comparison.
    if ((event->response_type & 0x7f) != m_selectionNotifyEvent) return false;
    // An XFixes selection notice: response type, subtype, sequence, window, owner, then the
    // selection, each 32-bit value in the byte order of this client. Qt follows the clipboard the
    // same way; only the compositor's selection matters here.
    quint32 selection = 0;
    // The selection starts at byte 12, after 1 + 1 + 2 + 4 + 4 bytes; copying makes no demand on
    // alignment.
    std::memcpy(&selection, static_cast<const char*>(message) + 12, sizeof selection);
    if (selection == m_selection) set(queryOwner());
    return false;
}

} // namespace tolvane
