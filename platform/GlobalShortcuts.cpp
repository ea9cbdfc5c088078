/*
 * Ties named shortcuts in the user defaults to keyboard grabs and runs the handlers registered for
 * them. A change is written to the defaults first and then goes through `regrab`, which reads the
 * stored value back, so the defaults decide what is grabbed. Handlers and wanted combinations sit
 * in `m_registrations`; names with the same combination share one grab, dropped with the last of
 * them. Presses and releases come back through the callbacks set in the constructor.
 */
#include "platform/GlobalShortcuts.h"

#include "platform/UserDefaults.h"
#include "platform/X11HotKeys.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>

namespace tolvane {

namespace {

QString storageKey(const QString& name) {
    return QLatin1String(GlobalShortcuts::keyPrefix) + name;
}

QString encoded(const KeyCombination& combination) {
    const QJsonObject object{{QStringLiteral("carbonKeyCode"), combination.keyCode},
                             {QStringLiteral("carbonModifiers"), combination.modifiers}};
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

std::optional<KeyCombination> decoded(const QString& text) {
    // Text that is not a JSON object yields an empty one here, whose missing values then fail the
    // `isDouble` test.
    const QJsonObject object = QJsonDocument::fromJson(text.toUtf8()).object();
    const QJsonValue keyCode = object.value(QStringLiteral("carbonKeyCode"));
    const QJsonValue modifiers = object.value(QStringLiteral("carbonModifiers"));
    if (!keyCode.isDouble() || !modifiers.isDouble()) return std::nullopt;
    const double key = keyCode.toDouble(), bits = modifiers.toDouble();
    // JSON numbers are doubles: a key code of 8.5 would be cut to 8, another key, so it is
    // refused.
    if (key != int(key) || bits != int(bits)) return std::nullopt;
    const KeyCombination combination{int(key), int(bits)};
    if (!combination.isValid()) return std::nullopt;
    return combination;
}

} // namespace

GlobalShortcuts::GlobalShortcuts(UserDefaults& defaults, HotKeyGrabber& grabber)
    : m_defaults(defaults), m_grabber(grabber) {
    m_grabber.onRelease = [this](const KeyCombination& combination) { handleRelease(combination); };
    m_grabber.onPress = [this](const KeyCombination& combination) {
        // Runs the press handler of each name that shares the combination, while `handleRelease`
        // stops at the first match.
        for (const Registration& registration : std::as_const(m_registrations))
            if (registration.grabbed == combination && registration.pressHandler) registration.pressHandler();
    };
    m_grabber.onGrabsChanged = [this] { emit shortcutsChanged(); };
}

GlobalShortcuts::~GlobalShortcuts() {
    // The callbacks capture `this`, and the grabber is only referenced, so it can outlive this
    // object.
    m_grabber.onRelease = nullptr;
    m_grabber.onPress = nullptr;
    m_grabber.onGrabsChanged = nullptr;
}

GlobalShortcuts& GlobalShortcuts::shared() {
    // Allocated once and not deleted, so the destructor does not run at exit.
    static auto* shortcuts = new GlobalShortcuts(UserDefaults::standard(), X11HotKeys::shared());
    return *shortcuts;
}

void GlobalShortcuts::declare(const ShortcutName& name) {
    if (!name.defaultCombination || m_defaults.contains(storageKey(name.name))) return;
    if (!m_defaults.set(storageKey(name.name), encoded(*name.defaultCombination)))
        qWarning() << "Could not store the default global shortcut" << name.name;
}

void GlobalShortcuts::onRelease(const ShortcutName& name, std::function<void()> handler) {
    // The handler goes in before the grab, so a release that follows at once finds it. A second
    // call for the same name replaces the handler.
    m_registrations[name.name].handler = std::move(handler);
    regrab(name.name);
}

void GlobalShortcuts::onPress(const ShortcutName& name, std::function<void()> handler) {
    // Takes no grab by itself: the handler stays idle until `onRelease` or a later `storeShortcut`
    // grabs the name's combination.
    m_registrations[name.name].pressHandler = std::move(handler);
}

std::optional<KeyCombination> GlobalShortcuts::storedShortcut(const ShortcutName& name) const {
    const QString key = storageKey(name.name);
    // A cleared shortcut ends here quietly; the warning below is for values that cannot be read.
    if (!m_defaults.contains(key) || m_defaults.value<bool>(key) == false) return std::nullopt;
    if (const auto text = m_defaults.value<QString>(key))
        if (const auto combination = decoded(*text)) return combination;
    // Written by something else, or by a version that knew other keys: never grab a guess.
    qWarning() << "Ignoring the unusable global shortcut stored under" << key;
    return std::nullopt;
}

bool GlobalShortcuts::storeShortcut(const ShortcutName& name,
                                    const std::optional<KeyCombination>& combination) {
    const QString key = storageKey(name.name);
    bool stored = false;
    if (combination)
        stored = m_defaults.set(key, encoded(*combination));
    else if (name.defaultCombination)
        stored = m_defaults.set(key, false);
    else
        stored = m_defaults.remove(key);
    // Nothing has been released yet, so a failed write leaves the old grab working.
    if (!stored) return false;
    if (m_registrations.contains(name.name)) regrab(name.name);
    emit shortcutsChanged();
    return true;
}

bool GlobalShortcuts::isRegistered(const ShortcutName& name) const {
    const auto registration = m_registrations.constFind(name.name);
    if (registration == m_registrations.cend() || !registration->handler || !registration->grabbed)
        return false;
    // `grabbed` alone proves nothing: `regrab` sets it even when the grab is refused, so the
    // grabber is asked too.
    return registration->grabbed == storedShortcut(name) && m_grabber.isGrabbed(*registration->grabbed);
}

bool GlobalShortcuts::retryRegistration(const ShortcutName& name) {
    const auto registration = m_registrations.constFind(name.name);
    // With no handler or no stored combination there is nothing to retry, which counts as success.
    if (registration == m_registrations.cend() || !registration->handler || !storedShortcut(name)) return true;
    if (isRegistered(name)) return true;
    regrab(name.name);
    emit shortcutsChanged();
    return isRegistered(name);
}

void GlobalShortcuts::handleRelease(const KeyCombination& combination) {
    for (const Registration& registration : std::as_const(m_registrations)) {
        if (registration.grabbed == combination && registration.handler) {
            registration.handler();
            return;
        }
    }
}

void GlobalShortcuts::regrab(const QString& name) {
    releaseGrab(name);
    // `storedShortcut` uses just the name, so the default can stay empty.
    const auto combination = storedShortcut(ShortcutName{name, std::nullopt});
    if (!combination) return;
    Registration& registration = m_registrations[name];
    // Recorded before the attempt and kept after a refusal, so names that share the combination
    // can find each other.
    registration.grabbed = combination;
    // Another name may hold the same combination already; the grab is shared, not taken twice.
    for (auto other = m_registrations.cbegin(); other != m_registrations.cend(); ++other)
        if (other.key() != name && other->grabbed == combination) return;
    if (!m_grabber.grab(*combination))
        qWarning() << "The global shortcut" << name << "is held by another program";
}

void GlobalShortcuts::releaseGrab(const QString& name) {
    auto registration = m_registrations.find(name);
    if (registration == m_registrations.end() || !registration->grabbed) return;
    const KeyCombination old = *registration->grabbed;
    // Emptied before the search, or this name would match itself below and the grab would never be
    // let go. With two names on Ctrl+Alt+C, releasing the first keeps the grab and releasing the
    // second drops it.
    registration->grabbed.reset();
    for (const Registration& other : std::as_const(m_registrations))
        if (other.grabbed == old) return;
    m_grabber.ungrab(old);
}

} // namespace tolvane
