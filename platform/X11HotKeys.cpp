/*
 * Keeps a list of wanted key combinations in step with passive grabs on the X server and reports
 * their presses and releases through onPress and onRelease. A refused combination stays in m_grabs
 * with held false, so a later keymap change tries it again. The socket notifier drives
 * readEvents(), which matches a press against the held grabs, remembers it in m_pressed for the
 * release, and passes keymap changes to keymapChanged(). Grabbing and ungrabbing both compute
 * their masks from the modifier positions stored in Connection, so those may change only while no
 * grab is held.
 */
#include "platform/X11HotKeys.h"

#include <QDebug>
#include <QSocketNotifier>

#include <xcb/xcb.h>
// The XKB protocol header names a field "explicit", a C++ keyword.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
#include <xkbcommon/xkbcommon-x11.h>

#include <array>
#include <cstdlib>

namespace tolvane {

namespace {

// The keys whose positions tell which X modifier is Alt and which is NumLock (evdev code + 8).
constexpr xcb_keycode_t leftAltKey = 64;
constexpr xcb_keycode_t numLockKey = 77;

// xcb allocates replies, errors and events with malloc, so they have to go back through free, not
// delete.
struct FreeDeleter {
    void operator()(void* pointer) const { std::free(pointer); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeDeleter>;

} // namespace

struct X11HotKeys::Connection {
    xcb_connection_t* xcb = nullptr;
    xcb_window_t root = 0;
    uint8_t xkbEvent = 0;
    uint16_t altMask = XCB_MOD_MASK_1;
    uint16_t numLockMask = XCB_MOD_MASK_2;
    std::unique_ptr<QSocketNotifier> notifier;

    // The notifier watches the connection's file descriptor, so it has to go before xcb_disconnect
    // closes that descriptor.
    ~Connection() {
        notifier.reset();
        if (xcb) xcb_disconnect(xcb);
    }

    // The reply is a flat table of eight rows, one per modifier bit from Shift (bit 0) to Mod5
    // (bit 7), each keycodes_per_modifier wide. With a width of 4, key code 64 at index 13 sits in
    // row 3, so altMask becomes 1 << 3 = 8, which is Mod1. The defaults are set first so that a
    // failed reply or a key bound to no modifier does not leave a mask from the previous mapping.
    void readModifierMapping() {
        altMask = XCB_MOD_MASK_1;
        numLockMask = XCB_MOD_MASK_2;
        Reply<xcb_get_modifier_mapping_reply_t> mapping(
            xcb_get_modifier_mapping_reply(xcb, xcb_get_modifier_mapping(xcb), nullptr));
        if (!mapping) return;
        const xcb_keycode_t* keycodes = xcb_get_modifier_mapping_keycodes(mapping.get());
        const int perModifier = mapping->keycodes_per_modifier;
        for (int modifier = 0; modifier < 8; ++modifier) {
            for (int i = 0; i < perModifier; ++i) {
                const xcb_keycode_t keycode = keycodes[modifier * perModifier + i];
                if (keycode == leftAltKey) altMask = uint16_t(1 << modifier);
                if (keycode == numLockKey) numLockMask = uint16_t(1 << modifier);
            }
        }
    }

    // Control and command share the X Control bit, so combinations that differ only there ask for
    // the same grab. Control with shift gives 4 | 1 = 5. The function modifier adds no bit;
    // grabOnServer() turns it away before asking for a mask.
    uint16_t modifierMask(const KeyCombination& combination) const {
        uint16_t mask = 0;
        if (combination.modifiers & (KeyCombination::control | KeyCombination::command))
            mask |= XCB_MOD_MASK_CONTROL;
        if (combination.modifiers & KeyCombination::option) mask |= altMask;
        if (combination.modifiers & KeyCombination::shift) mask |= XCB_MOD_MASK_SHIFT;
        return mask;
    }

    // With NumLock on Mod2 these are 0, 2, 16 and 18, so a mask of 5 is grabbed as 5, 7, 21 and
    // 23.
    std::array<uint16_t, 4> lockVariants() const {
        return {0, XCB_MOD_MASK_LOCK, numLockMask, uint16_t(XCB_MOD_MASK_LOCK | numLockMask)};
    }
};

X11HotKeys::X11HotKeys() : m_connection(std::make_unique<Connection>()) {
    xcb_connection_t* xcb = xcb_connect(nullptr, nullptr);
    // xcb_connect returns an object even when it fails, and that object still has to be
    // disconnected. The stored pointer then stays null, which the grabbing and reading methods
    // check before using it.
    if (xcb_connection_has_error(xcb)) {
        xcb_disconnect(xcb);
        return;
    }
    m_connection->xcb = xcb;
    m_connection->root = xcb_setup_roots_iterator(xcb_get_setup(xcb)).data->root;

    if (xkb_x11_setup_xkb_extension(xcb, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                    XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr,
                                    &m_connection->xkbEvent, nullptr)) {
        // Without this, holding the keys would send a release for every repeated press.
        const uint32_t repeat = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
        // The reply is not needed; unless it is discarded, xcb would keep it queued for a reader
        // that never comes.
        xcb_discard_reply(
            xcb, xcb_xkb_per_client_flags(xcb, XCB_XKB_ID_USE_CORE_KBD, repeat, repeat, 0, 0, 0).sequence);
        const uint16_t events = XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY | XCB_XKB_EVENT_TYPE_MAP_NOTIFY;
        xcb_xkb_select_events(xcb, XCB_XKB_ID_USE_CORE_KBD, events, 0, events, 0xff, 0xff, nullptr);
    }
    m_connection->readModifierMapping();
    xcb_flush(xcb);

    m_connection->notifier =
        std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(xcb), QSocketNotifier::Read);
    connect(m_connection->notifier.get(), &QSocketNotifier::activated, this, &X11HotKeys::readEvents);
}

X11HotKeys::~X11HotKeys() = default;

// The instance is never deleted, so its grabs last until the process ends and the server drops
// them with the connection.
X11HotKeys& X11HotKeys::shared() {
    static auto* hotKeys = new X11HotKeys;
    return *hotKeys;
}

// A combination already listed gets its recorded outcome back without a new request, even if it
// was refused. Only a keymap change, or ungrab() followed by grab(), asks the server again.
bool X11HotKeys::grab(const KeyCombination& combination) {
    for (const Grab& existing : std::as_const(m_grabs))
        if (existing.combination == combination) return existing.held;
    const bool held = grabOnServer(combination);
    m_grabs.append({combination, held});
    return held;
}

void X11HotKeys::ungrab(const KeyCombination& combination) {
    for (qsizetype i = 0; i < m_grabs.size(); ++i) {
        if (m_grabs[i].combination != combination) continue;
        if (m_grabs[i].held) ungrabOnServer(combination);
        m_grabs.removeAt(i);
        return;
    }
}

bool X11HotKeys::isGrabbed(const KeyCombination& combination) const {
    for (const Grab& existing : m_grabs)
        if (existing.combination == combination) return existing.held;
    return false;
}

bool X11HotKeys::grabOnServer(const KeyCombination& combination) {
    xcb_connection_t* xcb = m_connection->xcb;
    const auto keycode = combination.x11KeyCode();
    // X has no modifier for Fn: the keyboard handles it before the server sees anything.
    if (!xcb || !keycode || (combination.modifiers & KeyCombination::function)) return false;
    const uint16_t mask = m_connection->modifierMask(combination);
    bool refused = false;
    std::array<xcb_void_cookie_t, 4> cookies{};
    // All four requests go out before the first is checked, so the wait for the server is not paid
    // once per variant.
    const auto variants = m_connection->lockVariants();
    for (size_t i = 0; i < variants.size(); ++i)
        cookies[i] = xcb_grab_key_checked(xcb, 1, m_connection->root, uint16_t(mask | variants[i]),
                                          xcb_keycode_t(*keycode), XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    for (const xcb_void_cookie_t& cookie : cookies)
        if (Reply<xcb_generic_error_t> error{xcb_request_check(xcb, cookie)}) refused = true;
    // One refused variant fails the whole combination. The accepted ones are given back, or the
    // shortcut would work in some lock states and not in others.
    if (refused) ungrabOnServer(combination);
    // Checking the requests may have read events off the socket, which the notifier will not see.
    QMetaObject::invokeMethod(this, &X11HotKeys::readEvents, Qt::QueuedConnection);
    return !refused;
}

void X11HotKeys::ungrabOnServer(const KeyCombination& combination) {
    xcb_connection_t* xcb = m_connection->xcb;
    const auto keycode = combination.x11KeyCode();
    if (!xcb || !keycode) return;
    const uint16_t mask = m_connection->modifierMask(combination);
    // Ungrabbing a variant this client does not hold has no effect, which lets grabOnServer() call
    // this after a partial refusal.
    for (uint16_t variant : m_connection->lockVariants())
        xcb_ungrab_key(xcb, xcb_keycode_t(*keycode), m_connection->root, uint16_t(mask | variant));
    xcb_flush(xcb);
}

void X11HotKeys::readEvents() {
    xcb_connection_t* xcb = m_connection->xcb;
    if (!xcb) return;
    // One layout change can bring several notifications; the flag folds them into a single regrab
    // once the queue is empty.
    bool keymapDirty = false;
    while (Reply<xcb_generic_event_t> event{xcb_poll_for_event(xcb)}) {
        // The top bit only marks events sent by another client with SendEvent; the type is in the
        // lower seven.
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_KEY_PRESS) {
            const auto* press = reinterpret_cast<const xcb_key_press_event_t*>(event.get());
            m_pressed.reset();
            // The low eight bits of state are modifiers and the higher ones pointer buttons.
            // Ctrl+Shift with NumLock on Mod2 arrives as 21, and 21 & ~18 & 0xff gives 5, the mask
            // modifierMask() computes.
            const uint16_t locks = uint16_t(XCB_MOD_MASK_LOCK | m_connection->numLockMask);
            for (const Grab& grab : std::as_const(m_grabs)) {
                if (grab.held && grab.combination.x11KeyCode() == press->detail &&
                    m_connection->modifierMask(grab.combination) == (press->state & ~locks & 0xff))
                    m_pressed = grab.combination;
            }
            if (m_pressed && onPress) onPress(*m_pressed);
        } else if (type == XCB_KEY_RELEASE) {
            const auto* release = reinterpret_cast<const xcb_key_release_event_t*>(event.get());
            // The modifiers may already be up when the key is released; the press decided.
            if (m_pressed && m_pressed->x11KeyCode() == release->detail) {
                // m_pressed is cleared before the callback runs, so the callback needs a copy.
                const KeyCombination released = *m_pressed;
                m_pressed.reset();
                if (onRelease) onRelease(released);
            }
        } else if (type == XCB_MAPPING_NOTIFY || (m_connection->xkbEvent && type == m_connection->xkbEvent)) {
            keymapDirty = true;
        }
    }
    if (keymapDirty) keymapChanged();
}

void X11HotKeys::keymapChanged() {
    // The grabs were made for the old modifier positions: drop them under those, take them anew.
    for (const Grab& grab : std::as_const(m_grabs))
        if (grab.held) ungrabOnServer(grab.combination);
    m_connection->readModifierMapping();
    for (Grab& grab : m_grabs)
        grab.held = grabOnServer(grab.combination);
    // isGrabbed() may now answer differently in either direction: a held combination can be lost
    // and a refused one gained.
    if (onGrabsChanged) onGrabsChanged();
}

} // namespace tolvane
