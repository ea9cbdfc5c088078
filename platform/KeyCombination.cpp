/*
 * Translates between stored key codes, X11 key codes and the text shown to the user, through one
 * table of key positions searched from either side. Keys with a fixed name are shown by that name;
 * for the others the X server's keymap is asked what the key types. That lookup opens its own
 * connection on each call and closes it on return, so it needs nothing set up beforehand, but it
 * costs several round trips to the server.
 */
#include "platform/KeyCombination.h"

#include <QHash>

#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include <memory>

namespace tolvane {

namespace {

constexpr quint32 x11KeyCodeOffset = 8; // X11 key codes are the kernel's evdev codes plus 8

// One row of the table below. No number repeats in either of its columns, so the first match of a
// search is the only one; a new row has to keep it so.
struct KeyPosition {
    int keyCode;      // the design's key code
    int evdev;        // the kernel's code for the key in that position
    const char* name; // the key's own name; empty for keys named by what the layout types
};

// Every key that can carry a global shortcut. Keys named here read the same on every layout;
// the others are named by what the current layout types on them.
constexpr KeyPosition keyPositions[] = {
    {0, 30, ""},          {1, 31, ""},           {2, 32, ""},         {3, 33, ""},
    {4, 35, ""},          {5, 34, ""},           {6, 44, ""},         {7, 45, ""},
    {8, 46, ""},          {9, 47, ""},           {10, 86, ""},        {11, 48, ""},
    {12, 16, ""},         {13, 17, ""},          {14, 18, ""},        {15, 19, ""},
    {16, 21, ""},         {17, 20, ""},          {18, 2, ""},         {19, 3, ""},
    {20, 4, ""},          {21, 5, ""},           {22, 7, ""},         {23, 6, ""},
    {24, 13, ""},         {25, 10, ""},          {26, 8, ""},         {27, 12, ""},
    {28, 9, ""},          {29, 11, ""},          {30, 27, ""},        {31, 24, ""},
    {32, 22, ""},         {33, 26, ""},          {34, 23, ""},        {35, 25, ""},
    {37, 38, ""},         {38, 36, ""},          {39, 40, ""},        {40, 37, ""},
    {41, 39, ""},         {42, 43, ""},          {43, 51, ""},        {44, 53, ""},
    {45, 49, ""},         {46, 50, ""},          {47, 52, ""},        {50, 41, ""},
    {36, 28, "Return"},   {48, 15, "Tab"},       {49, 57, "Space"},   {51, 14, "Backspace"},
    {53, 1, "Esc"},       {114, 110, "Ins"}, // the design's Help key sits where PC keyboards have Insert
    {115, 102, "Home"},   {116, 104, "PgUp"},    {117, 111, "Del"},   {119, 107, "End"},
    {121, 109, "PgDown"}, {123, 105, "Left"},    {124, 106, "Right"}, {125, 108, "Down"},
    {126, 103, "Up"},     {122, 59, "F1"},       {120, 60, "F2"},     {99, 61, "F3"},
    {118, 62, "F4"},      {96, 63, "F5"},        {97, 64, "F6"},      {98, 65, "F7"},
    {100, 66, "F8"},      {101, 67, "F9"},       {109, 68, "F10"},    {103, 87, "F11"},
    {111, 88, "F12"},     {105, 183, "F13"},     {107, 184, "F14"},   {113, 185, "F15"},
    {106, 186, "F16"},    {64, 187, "F17"},      {79, 188, "F18"},    {80, 189, "F19"},
    {90, 190, "F20"},     {82, 82, "Num+0"},     {83, 79, "Num+1"},   {84, 80, "Num+2"},
    {85, 81, "Num+3"},    {86, 75, "Num+4"},     {87, 76, "Num+5"},   {88, 77, "Num+6"},
    {89, 71, "Num+7"},    {91, 72, "Num+8"},     {92, 73, "Num+9"},   {65, 83, "Num+."},
    {75, 98, "Num+/"},    {81, 117, "Num+="},    {78, 74, "Num+-"},   {67, 55, "Num+*"},
    {69, 78, "Num++"},    {76, 96, "Num+Enter"},
};

// Null is the sign for an unknown key, since 0 is a real key code (evdev 30). A default-built
// `KeyCombination` therefore names a known key.
const KeyPosition* positionOfKeyCode(int keyCode) {
    for (const KeyPosition& position : keyPositions)
        if (position.keyCode == keyCode) return &position;
    return nullptr;
}

const KeyPosition* positionOfEvdev(int evdev) {
    for (const KeyPosition& position : keyPositions)
        if (position.evdev == evdev) return &position;
    return nullptr;
}

// Lets `std::unique_ptr` own a C library's handle: the library's free function is a template
// argument, so the deleter holds no data. `std::unique_ptr` skips it for a null pointer.
template <typename T, void (*Free)(T*)> struct Deleter {
    void operator()(T* pointer) const { Free(pointer); }
};
using Connection = std::unique_ptr<xcb_connection_t, Deleter<xcb_connection_t, xcb_disconnect>>;
using Context = std::unique_ptr<xkb_context, Deleter<xkb_context, xkb_context_unref>>;
using Keymap = std::unique_ptr<xkb_keymap, Deleter<xkb_keymap, xkb_keymap_unref>>;
using State = std::unique_ptr<xkb_state, Deleter<xkb_state, xkb_state_unref>>;

std::optional<QString> characterOfKeysym(xkb_keysym_t keysym) {
    const uint32_t codePoint = xkb_keysym_to_utf32(keysym);
    // Keysyms that type no character, such as Shift, convert to 0. The print test drops control
    // characters, such as the one for Escape.
    if (codePoint == 0 || !QChar::isPrint(char32_t(codePoint))) return std::nullopt;
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(&codePoint), 1);
}

} // namespace

KeyCombination KeyCombination::fromQtModifiers(int keyCode, Qt::KeyboardModifiers qtModifiers) {
    // Built up from zero, so other Qt flags, such as the keypad one, leave no trace and cannot
    // make two equal shortcuts compare as different.
    int modifiers = 0;
    if (qtModifiers & Qt::ControlModifier) modifiers |= control;
    if (qtModifiers & Qt::AltModifier) modifiers |= option;
    if (qtModifiers & Qt::ShiftModifier) modifiers |= shift;
    return {keyCode, modifiers};
}

std::optional<KeyCombination> KeyCombination::fromX11(quint32 x11KeyCode, Qt::KeyboardModifiers qtModifiers) {
    // The subtraction below is unsigned: a code of 5 would wrap round to a huge number instead of
    // going negative.
    if (x11KeyCode < x11KeyCodeOffset) return std::nullopt;
    const KeyPosition* position = positionOfEvdev(int(x11KeyCode - x11KeyCodeOffset));
    if (!position) return std::nullopt;
    return fromQtModifiers(position->keyCode, qtModifiers);
}

std::optional<quint32> KeyCombination::x11KeyCode() const {
    const KeyPosition* position = positionOfKeyCode(keyCode);
    if (!position) return std::nullopt;
    // Key code 8 sits at evdev 46, so its X11 key code is 46 + 8 = 54.
    return quint32(position->evdev) + x11KeyCodeOffset;
}

bool KeyCombination::isValid() const {
    // Modifiers of 6144 (0x1800) are Control and Option and pass; 0x1400 contains 0x0400, which is
    // none of the five bits, and fails.
    return positionOfKeyCode(keyCode) && (modifiers & ~allModifiers) == 0;
}

QString KeyCombination::displayText() const {
    // The function is passed, not its result, so the X server is asked only when the key has no
    // fixed name.
    return displayText(currentLayoutCharacter);
}

QString KeyCombination::displayText(
    const std::function<std::optional<QString>(quint32 x11KeyCode)>& layoutCharacter) const {
    QStringList parts;
    // Either bit, or both, gives a single "Ctrl". Two combinations that differ under `==` can
    // therefore read the same.
    if (modifiers & (control | command)) parts << QStringLiteral("Ctrl");
    if (modifiers & option) parts << QStringLiteral("Alt");
    if (modifiers & shift) parts << QStringLiteral("Shift");
    if (modifiers & function) parts << QStringLiteral("Fn");

    const KeyPosition* position = positionOfKeyCode(keyCode);
    // An empty name marks a character key, whose text depends on the layout.
    if (position && *position->name) {
        parts << QString::fromLatin1(position->name);
    } else {
        std::optional<QString> character;
        if (position) character = layoutCharacter(quint32(position->evdev) + x11KeyCodeOffset);
        // A character outside the 16-bit range takes two `QChar`s and is replaced too, as is a key
        // missing from the table. Key code 8 with modifiers 6144, on a layout that types "c"
        // there, ends as "Ctrl+Alt+C".
        parts << (character && character->size() == 1 ? character->toUpper()
                                                      : QString(QChar::ReplacementCharacter));
    }
    return parts.join(QLatin1Char('+'));
}

std::optional<QString> currentLayoutCharacter(quint32 x11KeyCode) {
    // `xcb_connect` returns an object even when it fails, and that one must be disconnected as
    // well, so it is owned before the error check.
    Connection connection(xcb_connect(nullptr, nullptr));
    if (xcb_connection_has_error(connection.get())) return std::nullopt;
    // The extension has to be set up on this connection before the other xkbcommon-x11 calls can
    // use it.
    if (!xkb_x11_setup_xkb_extension(connection.get(), XKB_X11_MIN_MAJOR_XKB_VERSION,
                                     XKB_X11_MIN_MINOR_XKB_VERSION, XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS,
                                     nullptr, nullptr, nullptr, nullptr))
        return std::nullopt;
    // Context, keymap and state are each built from the ones before. Being locals, they are freed
    // in reverse order, with the connection closed last.
    Context context(xkb_context_new(XKB_CONTEXT_NO_FLAGS));
    const int32_t device = xkb_x11_get_core_keyboard_device_id(connection.get());
    if (!context || device < 0) return std::nullopt;
    Keymap keymap(
        xkb_x11_keymap_new_from_device(context.get(), connection.get(), device, XKB_KEYMAP_COMPILE_NO_FLAGS));
    if (!keymap) return std::nullopt;
    State state(xkb_x11_state_new_from_device(keymap.get(), connection.get(), device));
    if (!state) return std::nullopt;

    // A shortcut is named by its Latin letter even while, say, a Cyrillic layout is active: try the
    // current layout first, then the others, and take the first that types ASCII on the key.
    const xkb_layout_index_t layouts = xkb_keymap_num_layouts(keymap.get());
    // The effective layout counts a layout held or latched for the moment as well as the locked
    // one.
    const xkb_layout_index_t current = xkb_state_serialize_layout(state.get(), XKB_STATE_LAYOUT_EFFECTIVE);
    std::optional<QString> firstCharacter;
    // With three layouts and layout 1 active, the order is 1, 2, 0. With no layouts the body does
    // not run, so the remainder is never taken by zero.
    for (xkb_layout_index_t offset = 0; offset < layouts; ++offset) {
        const xkb_layout_index_t layout = (current + offset) % layouts;
        const xkb_keysym_t* keysyms = nullptr;
        // Level 0 is the key without modifiers. A layout that gives no keysym there, or several at
        // once, is passed over.
        if (xkb_keymap_key_get_syms_by_level(keymap.get(), x11KeyCode, layout, 0, &keysyms) != 1) continue;
        const auto character = characterOfKeysym(keysyms[0]);
        if (!character) continue;
        // Kept in case no layout types ASCII on this key: with a Cyrillic layout alone, the
        // Cyrillic letter is the answer.
        if (!firstCharacter) firstCharacter = character;
        if (character->front().unicode() < 0x80) return character;
    }
    return firstCharacter;
}

} // namespace tolvane
