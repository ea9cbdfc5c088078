/*
 * Finds which key types a character by trying keys against an xkbcommon keymap. Two factories
 * produce the object, one from the X server and one from rule names; both give up with no value at
 * the first step that fails, so an object starts out with a compiled keymap and a layout index.
 * The search then runs on a state of its own, leaving the real keyboard untouched.
 */
#include "platform/gui/KeyboardLayoutSource.h"

#include <QGuiApplication>

#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

namespace tolvane {

namespace {

using Context = std::unique_ptr<xkb_context, decltype(&xkb_context_unref)>;
using State = std::unique_ptr<xkb_state, decltype(&xkb_state_unref)>;

Context newContext() {
    return Context(xkb_context_new(XKB_CONTEXT_NO_FLAGS), &xkb_context_unref);
}

// Takes over the reference a new keymap comes with; copies of the layout then share it, and the
// last one releases it.
std::shared_ptr<xkb_keymap> adopt(xkb_keymap* keymap) {
    if (!keymap) return nullptr;
    return std::shared_ptr<xkb_keymap>(keymap, &xkb_keymap_unref);
}

} // namespace

KeyboardLayoutSource::KeyboardLayoutSource(std::shared_ptr<xkb_keymap> keymap, quint32 layout)
    : m_keymap(std::move(keymap)), m_layout(layout) {}

std::optional<KeyboardLayoutSource> KeyboardLayoutSource::fromServer() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) return std::nullopt;
    // Qt has set the extension up on its connection already; asking again only confirms it.
    if (!xkb_x11_setup_xkb_extension(connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                     XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr,
                                     nullptr))
        return std::nullopt;
    const int32_t device = xkb_x11_get_core_keyboard_device_id(connection);
    if (device < 0) return std::nullopt;
    const Context context = newContext();
    if (!context) return std::nullopt;
    auto keymap =
        adopt(xkb_x11_keymap_new_from_device(context.get(), connection, device, XKB_KEYMAP_COMPILE_NO_FLAGS));
    if (!keymap) return std::nullopt;
    // This state serves only to learn which layout is active now; it is dropped on return.
    const State state(xkb_x11_state_new_from_device(keymap.get(), connection, device), &xkb_state_unref);
    if (!state) return std::nullopt;
    return KeyboardLayoutSource(std::move(keymap),
                                xkb_state_serialize_layout(state.get(), XKB_STATE_LAYOUT_EFFECTIVE));
}

std::optional<KeyboardLayoutSource> KeyboardLayoutSource::fromNames(const QString& layout,
                                                                    const QString& variant) {
    const Context context = newContext();
    if (!context) return std::nullopt;
    const QByteArray layoutName = layout.toUtf8();
    const QByteArray variantName = variant.toUtf8();
    const xkb_rule_names names{"evdev", "pc105", layoutName.constData(), variantName.constData(), nullptr};
    auto keymap = adopt(xkb_keymap_new_from_names(context.get(), &names, XKB_KEYMAP_COMPILE_NO_FLAGS));
    if (!keymap) return std::nullopt;
    // Index 0 is the first layout, also when `layout` lists several, as in "us,ru".
    return KeyboardLayoutSource(std::move(keymap), 0);
}

std::optional<quint32> KeyboardLayoutSource::keyCode(QChar character) const {
    const State state(xkb_state_new(m_keymap.get()), &xkb_state_unref);
    if (!state) return std::nullopt;
    // Ctrl is held, as it is when the shortcut is pressed: some layouts give their Ctrl level the
    // Latin letters of another layout.
    const xkb_mod_index_t control = xkb_keymap_mod_get_index(m_keymap.get(), XKB_MOD_NAME_CTRL);
    // Turns the modifier's index into its bit: index 2 gives mask 4. A keymap without Ctrl is
    // searched with nothing held.
    const xkb_mod_mask_t held = control == XKB_MOD_INVALID ? 0 : xkb_mod_mask_t(1) << control;
    // The layout goes in as the locked one, the last argument.
    xkb_state_update_mask(state.get(), held, 0, 0, 0, 0, m_layout);
    // Both sides are lowered, so "X" finds the key that types "x".
    const char32_t wanted = QChar::toLower(character.unicode());
    const xkb_keycode_t last = xkb_keymap_max_keycode(m_keymap.get());
    for (xkb_keycode_t key = xkb_keymap_min_keycode(m_keymap.get()); key <= last; ++key) {
        // The keysym, not the text: with Ctrl held the text would be a control character.
        const xkb_keysym_t symbol = xkb_state_key_get_one_sym(state.get(), key);
        const char32_t typed = xkb_keysym_to_utf32(symbol);
        // 0 means the key types no character, as with Shift or an arrow key.
        if (typed != 0 && QChar::toLower(typed) == wanted) return key;
    }
    return std::nullopt;
}

} // namespace tolvane
