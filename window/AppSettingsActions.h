#pragma once

#include <functional>

class QScreen;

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

    void show(QScreen* screen = nullptr) const;
};

} // namespace tolvane
