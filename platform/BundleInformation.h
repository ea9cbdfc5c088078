#pragma once

#include <QString>
#include <QVariantMap>

namespace tolvane {

// The application's information entries: what the build fixed about this copy of Tolvane (its
// version, where it looks for updates and with which key it checks them, where bug reports go).
// They come from the build's settings, never from a file a user or another program could edit.
struct BundleInformation {
    static const QString updateFeedURLKey;
    static const QString updatePublicKeyKey;
    static const QString installerServiceKey;
    static const QString downloaderServiceKey;
    static const QString systemProfilingKey;
    static const QString allowsAutomaticUpdatesKey;
    static const QString automaticallyUpdateKey;

    // The update entries as the build set them; an entry the build left empty is absent.
    static QVariantMap entries();

    // The feed address this build was made for: the only one its updater may talk to. A value of
    // its own, so that a feed entry pointing anywhere else is caught.
    static QString expectedUpdateFeedURL();
    static QString version();
    // The source revision the build was configured from ("1a2b3c4", "v1.2.0-3-g1a2b3c4-dirty");
    // empty for a build made outside a git checkout.
    static QString build();
    // "0.1.0 (1a2b3c4)", or the version alone without a build part.
    static QString versionWithBuild();
    static QString supportEmailAddress();
};

} // namespace tolvane
