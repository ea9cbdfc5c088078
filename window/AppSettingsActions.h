#pragma once

#include <functional>

class QScreen;
class QWidget;

namespace tolvane {

// How the translation windows open the settings. The settings window lives in a folder above the
// windows, so the application installs what showing it means when it starts.
class AppSettingsActions {
public:
    // Lives until the process ends.
    static AppSettingsActions& shared();

    // Brings the settings window to the front with the application active, on `screen` when one is
    // given. Empty until the application installs it; showing then does nothing.
    std::function<void(QScreen* screen)> present;
    // The settings window while there is one, for those that keep it in front across a change of
    // the taskbar presence. Empty until the application installs it; none then.
    std::function<QWidget*()> window;

    void show(QScreen* screen = nullptr) const;
    QWidget* settingsWindow() const;
};

} // namespace tolvane
