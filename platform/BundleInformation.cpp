/*
 * Exposes the values compiled into the program through the build settings macros, decoding the
 * text ones as UTF-8. The update settings are gathered in a map under fixed keys, while the
 * version, revision, support address and expected feed address have accessors of their own.
 * Nothing is read at run time, so the results are the same on each call.
 */
#include "platform/BundleInformation.h"

#include "BuildSettings.h"

namespace tolvane {

const QString BundleInformation::updateFeedURLKey = QStringLiteral("UpdateFeedURL");
const QString BundleInformation::updatePublicKeyKey = QStringLiteral("UpdatePublicEDKey");
const QString BundleInformation::installerServiceKey = QStringLiteral("UpdateInstallerServiceEnabled");
const QString BundleInformation::downloaderServiceKey = QStringLiteral("UpdateDownloaderServiceEnabled");
const QString BundleInformation::systemProfilingKey = QStringLiteral("UpdateSystemProfilingEnabled");
const QString BundleInformation::allowsAutomaticUpdatesKey = QStringLiteral("UpdateAllowsAutomaticUpdates");
const QString BundleInformation::automaticallyUpdateKey = QStringLiteral("UpdateAutomaticallyUpdate");

// An empty feed address or key is left out, so a reader can test for the entry's presence. The
// switches are always present, and the bool conversion makes each variant hold a boolean whatever
// type the macro expands to.
QVariantMap BundleInformation::entries() {
    QVariantMap entries;
    const QString feed = QString::fromUtf8(TOLVANE_BUILD_UPDATE_FEED_URL);
    const QString key = QString::fromUtf8(TOLVANE_BUILD_UPDATE_PUBLIC_KEY);
    if (!feed.isEmpty()) entries.insert(updateFeedURLKey, feed);
    if (!key.isEmpty()) entries.insert(updatePublicKeyKey, key);
    entries.insert(installerServiceKey, bool(TOLVANE_UPDATE_INSTALLER_SERVICE));
    entries.insert(downloaderServiceKey, bool(TOLVANE_UPDATE_DOWNLOADER_SERVICE));
    entries.insert(systemProfilingKey, bool(TOLVANE_UPDATE_SYSTEM_PROFILING));
    entries.insert(allowsAutomaticUpdatesKey, bool(TOLVANE_UPDATE_AUTOMATIC_INSTALL));
    return entries;
}

QString BundleInformation::expectedUpdateFeedURL() {
    return QString::fromUtf8(TOLVANE_BUILD_EXPECTED_UPDATE_FEED_URL);
}

QString BundleInformation::version() {
    return QString::fromUtf8(TOLVANE_BUILD_VERSION);
}

QString BundleInformation::build() {
    return QString::fromUtf8(TOLVANE_BUILD_REVISION);
}

// Without the check for an empty revision, the text would end in empty brackets, as in "0.1.0 ()".
QString BundleInformation::versionWithBuild() {
    return build().isEmpty() ? version() : version() + QStringLiteral(" (") + build() + QLatin1Char(')');
}

QString BundleInformation::supportEmailAddress() {
    return QString::fromUtf8(TOLVANE_BUILD_SUPPORT_EMAIL);
}

} // namespace tolvane
