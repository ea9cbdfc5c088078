#pragma once

class QObject;

namespace tolvane {

class SettingsWindowController;

// Makes the application's settings window controller and installs it where the menus, the gears
// and the taskbar presence reach it (`AppSettingsActions`). Showing the settings first puts the
// Quick Panel away. The controller lives as long as `owner`.
SettingsWindowController& installSettingsWindow(QObject* owner);

} // namespace tolvane
