#include "platform/gui/CurrentKeyboardLayout.h"

#include <QGuiApplication>

#include <xcb/xcb.h>
// The XKB protocol header names a field "explicit", a C++ keyword.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

namespace tolvane {

namespace {

// A state change that can move the active layout (the group, in XKB's words).
constexpr quint16 groupParts = XCB_XKB_STATE_PART_GROUP_STATE | XCB_XKB_STATE_PART_GROUP_BASE |
                               XCB_XKB_STATE_PART_GROUP_LATCH | XCB_XKB_STATE_PART_GROUP_LOCK;

} // namespace

CurrentKeyboardLayout::CurrentKeyboardLayout(Read read) : m_read(std::move(read)) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) return;
    const xcb_query_extension_reply_t* xkb = xcb_get_extension_data(connection, &xcb_xkb_id);
    if (!xkb || !xkb->present) return;
    m_xkbEvent = xkb->first_event;
    // Qt has asked for new keymaps, keymap changes and state changes of the core keyboard on this
    // connection already, for its own key handling; they pass through here first.
    QCoreApplication::instance()->installNativeEventFilter(this);
}

CurrentKeyboardLayout::~CurrentKeyboardLayout() {
    if (m_xkbEvent && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

CurrentKeyboardLayout& CurrentKeyboardLayout::shared() {
    static auto* layout = new CurrentKeyboardLayout;
    return *layout;
}

std::optional<quint32> CurrentKeyboardLayout::keyCode(QChar character) {
    if (const auto known = m_keyCodes.constFind(character.unicode()); known != m_keyCodes.cend())
        return *known;
    if (!m_layout) m_layout = m_read();
    // Without a layout nothing is kept: a display that comes back is read at the next press.
    if (!m_layout) return std::nullopt;
    const auto code = m_layout->keyCode(character);
    m_keyCodes.insert(character.unicode(), code);
    return code;
}

bool CurrentKeyboardLayout::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & ~0x80) != m_xkbEvent) return false;
    // Every XKB event shares one code; the second byte tells which it is.
    switch (event->pad0) {
    case XCB_XKB_NEW_KEYBOARD_NOTIFY:
    case XCB_XKB_MAP_NOTIFY:
        forget();
        break;
    case XCB_XKB_STATE_NOTIFY:
        // Most state changes are modifiers going down and up, which leave the layout alone.
        if (reinterpret_cast<const xcb_xkb_state_notify_event_t*>(event)->changed & groupParts) forget();
        break;
    default:
        break;
    }
    return false;
}

void CurrentKeyboardLayout::forget() {
    m_layout.reset();
    m_keyCodes.clear();
}

} // namespace tolvane
