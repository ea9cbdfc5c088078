#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

namespace tolvane {

// What keeps a build from checking for updates: each a way its information entries are missing or
// unsafe. The updater starts only for a build with none of them, so a build without a correct
// configuration never contacts any feed.
enum class UpdateConfigurationProblem {
    missingFeedURL,
    insecureFeedURL,
    unexpectedFeedURL,
    missingPublicKey,
    invalidPublicKey,
    installerServiceOff,
    downloaderServiceOff,
    systemProfilingOn,
    automaticInstallAllowed,
};

// Every problem of `entries` (keys of `BundleInformation`), each once, in the order above; empty
// means configured. `expectedFeedURL` is the one address this build may use.
QList<UpdateConfigurationProblem> updateConfigurationProblems(const QVariantMap& entries,
                                                              const QString& expectedFeedURL);

} // namespace tolvane
