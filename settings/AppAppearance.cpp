/*
 * Turns the stored choice of appearance into the one in force. `stored` reads the user defaults,
 * and `applyStored` resolves "auto" against the desktop's scheme and sets the result on
 * `CurrentAppearance`. The constructor only starts listening to the desktop, so the choice takes
 * effect at the first `applyStored` or desktop change under "auto".
 */
#include "settings/AppAppearance.h"

namespace tolvane {

const QString AppAppearanceSetting::key = QStringLiteral("tolvane.appearance");

QString rawValue(AppAppearance appearance) {
    switch (appearance) {
    case AppAppearance::automatic:
        return QStringLiteral("auto");
    case AppAppearance::light:
        return QStringLiteral("light");
    case AppAppearance::dark:
        return QStringLiteral("dark");
    }
    return {};
}

std::optional<AppAppearance> appAppearanceFromRawValue(const QString& text) {
    // Compares with `rawValue`, so reading and writing share one set of texts. A new choice must
    // be added to this list too, or its stored text reads as unknown.
    for (AppAppearance appearance : {AppAppearance::automatic, AppAppearance::light, AppAppearance::dark})
        if (text == rawValue(appearance)) return appearance;
    return std::nullopt;
}

AppAppearanceSetting::AppAppearanceSetting(UserDefaults& defaults, DesktopColorScheme& desktop,
                                           CurrentAppearance& current)
    : m_defaults(defaults), m_desktop(desktop), m_current(current) {
    connect(&desktop, &DesktopColorScheme::changed, this, [this] {
        // The choice is read again at each change, so a fixed light or dark is left alone.
        if (stored() == AppAppearance::automatic) applyStored();
    });
}

AppAppearanceSetting& AppAppearanceSetting::shared() {
    static AppAppearanceSetting setting(UserDefaults::standard(), DesktopColorScheme::live());
    return setting;
}

AppAppearance AppAppearanceSetting::stored(const UserDefaults& defaults) {
    return appAppearanceFromRawValue(defaults.value<QString>(key).value_or(QString()))
        .value_or(AppAppearance::automatic);
}

void AppAppearanceSetting::applyStored() {
    switch (stored()) {
    case AppAppearance::automatic:
        // Anything but an explicit dark counts as light.
        m_current.set(m_desktop.scheme() == DesktopColorScheme::Scheme::dark ? Appearance::dark
                                                                             : Appearance::light);
        break;
    case AppAppearance::light:
        m_current.set(Appearance::light);
        break;
    case AppAppearance::dark:
        m_current.set(Appearance::dark);
        break;
    }
}

} // namespace tolvane
