/*
 * Forwards requests for the settings to callbacks held in one process-wide object, and does
 * nothing or returns null while they are empty.
 */
#include "window/AppSettingsActions.h"

namespace tolvane {

AppSettingsActions& AppSettingsActions::shared() {
    static AppSettingsActions actions;
    return actions;
}

void AppSettingsActions::show(QScreen* screen) const {
    if (present) present(screen);
}

QWidget* AppSettingsActions::settingsWindow() const {
    return window ? window() : nullptr;
}

} // namespace tolvane
