#include "shell/SelectionFallback.h"

#include "platform/PreviousInstance.h"
#include "platform/UserDefaults.h"
#include "platform/XTestKeyboard.h"

#include <QCoreApplication>
#include <QDebug>
#include <QProcess>

namespace tolvane {

SelectionFallback::System SelectionFallback::System::live() {
    return System{
        [] { return XTestKeyboard::shared().canPostKeys(); },
        // Posting keys is not something a user grants on X11: the server offers XTEST or not.
        [] {},
        // Linux installs applications wherever the package manager or the user puts them, and
        // nothing about the location limits what they may do; the folder rule guards against
        // something only the other platform does, so every location counts as inside.
        [] { return true; },
        // There is no desktop settings page for XTEST to open.
        [] {},
    };
}

SelectionFallback::SelectionFallback(UserDefaults& defaults, System system)
    : m_defaults(defaults), m_system(std::move(system)) {
    m_isEnabled = m_defaults.value<bool>(QLatin1String(enabledKey)).value_or(false);
    m_hasAccess = m_system.hasAccess();
}

SelectionFallback& SelectionFallback::shared() {
    static auto* fallback = new SelectionFallback(UserDefaults::standard(), System::live());
    return *fallback;
}

SelectionFallback::State SelectionFallback::state() const {
    if (m_isEnabled && m_hasAccess) return {State::Kind::on};
    if (m_isEnabled) return {State::Kind::waiting, m_returnedFromSystemSettings};
    if (m_triedOutsideApplications) return {State::Kind::notInApplications};
    return {State::Kind::off};
}

void SelectionFallback::setEnabled(bool enabled) {
    if (!enabled) {
        persistEnabled(false);
        assign(m_showsExplainer, false);
        resetProgress();
        return;
    }
    if (!m_system.isInApplications()) {
        assign(m_triedOutsideApplications, true);
        return;
    }
    assign(m_triedOutsideApplications, false);
    assign(m_hasAccess, m_system.hasAccess());
    if (m_hasAccess) {
        persistEnabled(true);
        return;
    }
    m_system.requestAccess();
    assign(m_showsExplainer, true);
}

void SelectionFallback::openSystemSettings() {
    if (m_showsExplainer) {
        assign(m_showsExplainer, false);
        persistEnabled(true);
    }
    assign(m_openedPrivacySettings, true);
    assign(m_sawSystemSettings, false);
    m_system.openPrivacySettings();
}

void SelectionFallback::refreshAccess() {
    assign(m_hasAccess, m_system.hasAccess());
    if (m_hasAccess)
        resetProgress();
    else if (m_isEnabled && m_sawSystemSettings)
        assign(m_returnedFromSystemSettings, true);
}

bool SelectionFallback::noteCaptureAccess(bool hadAccess) {
    assign(m_hasAccess, hadAccess);
    const QString key = QLatin1String(noticedMissingAccessKey);
    if (hadAccess) {
        if (m_defaults.contains(key) && !m_defaults.remove(key))
            qWarning() << "Could not forget that the missing-access notice was shown";
        return false;
    }
    if (!m_isEnabled || m_defaults.value<bool>(key).value_or(false)) return false;
    // Shown even when the note cannot be stored: missing the notice would be worse than a repeat.
    if (!m_defaults.set(key, true)) qWarning() << "Could not note that the missing-access notice was shown";
    return true;
}

bool SelectionFallback::persistEnabled(bool enabled) {
    assign(m_isEnabled, enabled);
    const bool stored = m_defaults.set(QLatin1String(enabledKey), enabled);
    if (!stored) qWarning() << "Could not store the selected-text setting";
    return stored;
}

void SelectionFallback::resetProgress() {
    assign(m_openedPrivacySettings, false);
    assign(m_sawSystemSettings, false);
    assign(m_returnedFromSystemSettings, false);
}

void SelectionFallback::assign(bool& flag, bool value) {
    if (flag == value) return;
    flag = value;
    emit changed();
}

bool isInApplicationsFolder(const QString& bundlePath, const QString& homePath) {
    return bundlePath.startsWith(QLatin1String("/Applications/")) ||
           (!homePath.isEmpty() && bundlePath.startsWith(homePath + QLatin1String("/Applications/")));
}

void relaunchApplication() {
    const QStringList arguments{QLatin1String(PreviousInstance::reopenedAfterArgument),
                                QString::number(QCoreApplication::applicationPid())};
    // The program itself with an argument list: no shell ever reads these.
    if (!QProcess::startDetached(QCoreApplication::applicationFilePath(), arguments)) return;
    // exit, not quit: a quit asks every window to close first, and a visible Quick Panel refuses,
    // which would leave this instance running beside the new one.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

} // namespace tolvane
