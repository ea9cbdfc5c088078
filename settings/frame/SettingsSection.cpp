/*
 * Maps each settings section to its title and its symbol name, both fixed strings that the sidebar
 * draws and, for the title, the header shows too.
 */
#include "settings/frame/SettingsSection.h"

namespace tolvane {

QString settingsSectionTitle(SettingsSection section) {
    switch (section) {
    case SettingsSection::general:
        return QStringLiteral("General");
    case SettingsSection::shortcuts:
        return QStringLiteral("Shortcuts");
    case SettingsSection::selectedText:
        return QStringLiteral("Selected text");
    case SettingsSection::languages:
        return QStringLiteral("Languages");
    case SettingsSection::about:
        return QStringLiteral("About");
    }
    // Reached only by a value outside the enum. Without a `default`, compilers can warn here, and
    // in the switch below, when a new section has no case.
    return {};
}

QString settingsSectionSymbol(SettingsSection section) {
    switch (section) {
    case SettingsSection::general:
        return QStringLiteral("gearshape");
    case SettingsSection::shortcuts:
        return QStringLiteral("keyboard");
    case SettingsSection::selectedText:
        return QStringLiteral("text.cursor");
    case SettingsSection::languages:
        return QStringLiteral("globe");
    case SettingsSection::about:
        return QStringLiteral("info.circle");
    }
    return {};
}

} // namespace tolvane
