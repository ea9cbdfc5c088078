/*
 * Ties the settings view to the running application by filling a `Services` with its shared
 * objects and platform calls. Texts such as the version and the update site are worked out once,
 * when the set is made. What may differ later, such as the mouse button state or the settings
 * window, goes in as a function that asks again at each call.
 */
#include "settings/SettingsView.h"

#include "core/BetaGuidance.h"
#include "core/Diagnostics.h"
#include "core/TranslationLibrary.h"
#include "platform/AutostartEntry.h"
#include "platform/BundleInformation.h"
#include "platform/DesktopAnimations.h"
#include "platform/UserDefaults.h"
#include "platform/gui/LiveAnnouncer.h"
#include "platform/gui/PointerEventProbe.h"
#include "settings/AppUpdates.h"
#include "settings/blocks/AboutInformation.h"
#include "settings/shortcutguide/ShortcutGuide.h"
#include "settings/shortcutguide/ShortcutGuidePanel.h"
#include "shell/DockPresence.h"
#include "shell/SelectionFallback.h"
#include "shell/ShowTranslatorShortcut.h"
#include "window/AppSettingsActions.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QUrl>

namespace tolvane {

namespace {

// Installed with the program under share/tolvane, beside bin/ (the build tree keeps the same
// layout), so it is found wherever the program was installed.
QString installedAcknowledgements() {
    // `absoluteFilePath` joins without cleaning: a program in /opt/tolvane/bin gives
    // /opt/tolvane/bin/../share/tolvane/Acknowledgements.txt. It does not check that the file
    // exists.
    return QDir(QCoreApplication::applicationDirPath())
        .absoluteFilePath(QStringLiteral("../share/tolvane/Acknowledgements.txt"));
}

} // namespace

SettingsView::Services SettingsView::Services::live() {
    Services services;
    services.login = &AutostartEntry::live();
    services.shortcuts = &GlobalShortcuts::shared();
    services.shortcutName = showTranslatorShortcut();
    services.fallback = &SelectionFallback::shared();
    services.updates = &AppUpdates::shared();
    services.defaults = &UserDefaults::standard();
    services.diagnostics = &DiagnosticsStore::shared();
    services.library = &TranslationLibrary::shared();
    // Looked up when called, not here, so building the services does not itself ask for the dock
    // presence.
    services.dockPresence = [] { return &DockPresence::shared(); };
    services.applyAppearance = [] { AppAppearanceSetting::shared().applyStored(); };
    services.settingsWindow = [] { return AppSettingsActions::shared().settingsWindow(); };
    services.announcer = liveAnnouncer();
    services.lastClick = livePointerClickProbe();
    services.leftButtonHeld = [] { return QGuiApplication::mouseButtons().testFlag(Qt::LeftButton); };
    services.reduceMotion = [] { return DesktopAnimations::live().reduceMotion(); };
    services.layoutCharacter = currentLayoutCharacter;
    services.openLoginItems = [] {
        // Desktops keep their startup programs as entries in this folder; its viewer is the
        // nearest thing to a page of login items.
        const QString folder = QFileInfo(AutostartEntry::standardFilePath()).absolutePath();
        // An account without any startup entry may lack the folder, and the viewer would have
        // nothing to open. `mkpath` also succeeds when the folder is already there.
        QDir().mkpath(folder);
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
    };
    services.manageLanguages = [] { BetaGuidance::shared().show(GuidancePage::languages); };
    services.showGuide = [] { BetaGuidance::shared().show(GuidancePage::getStarted); };
    services.showShortcutGuide = [](QWidget* reference) { ShortcutGuide::shared().show(reference); };
    services.quitAndReopen = [] { relaunchApplication(); };
    // `fromLocalFile` keeps characters such as "#" or "?" in a file name part of the path; parsed
    // as a URL, they would begin a fragment or a query.
    services.openFile = [](const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
    services.acknowledgementsPath = installedAcknowledgements();
    services.version = BundleInformation::version();
    services.build = BundleInformation::build();
    services.supportAddress = BundleInformation::supportEmailAddress();
    // Only the host is kept, without scheme, port or path. An address that is empty or has no host
    // gives an empty string, which the fallback below replaces.
    const QString feedHost = QUrl(BundleInformation::expectedUpdateFeedURL()).host();
    // Without a working update configuration `updateSite` stays empty, which marks a build that
    // does not check.
    if (AppUpdates::shared().isConfigured())
        services.updateSite =
            feedHost.isEmpty() ? QString::fromUtf8(AboutInformation::maker.address) : feedHost;
    return services;
}

} // namespace tolvane
