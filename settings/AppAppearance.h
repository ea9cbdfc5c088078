#pragma once

#include "platform/DesktopColorScheme.h"
#include "platform/UserDefaults.h"
#include "platform/gui/Appearance.h"

#include <QObject>

#include <optional>

namespace tolvane {

// The user's choice of appearance. "auto" follows the desktop's light or dark preference, and light
// where the desktop states none.
enum class AppAppearance { automatic, light, dark };

QString rawValue(AppAppearance appearance);
// Exact, case-sensitive: "auto", "light" or "dark".
std::optional<AppAppearance> appAppearanceFromRawValue(const QString& text);

// Applies the stored choice to every window and, while it is "auto", keeps following the desktop.
// The settings write the choice under `key` and then call `applyStored`.
class AppAppearanceSetting : public QObject {
    Q_OBJECT
public:
    static const QString key;

    AppAppearanceSetting(UserDefaults& defaults, DesktopColorScheme& desktop,
                         CurrentAppearance& current = CurrentAppearance::instance());

    // Over the standard user defaults and the desktop portal; made on first use.
    static AppAppearanceSetting& shared();

    // A missing value, one of another type and an unknown text all read as "auto".
    static AppAppearance stored(const UserDefaults& defaults);
    AppAppearance stored() const { return stored(m_defaults); }

    void applyStored();

private:
    UserDefaults& m_defaults;
    DesktopColorScheme& m_desktop;
    CurrentAppearance& m_current;
};

} // namespace tolvane
