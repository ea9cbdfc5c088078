#pragma once

#include "platform/TranslationService.h"

#include <QDBusConnection>
#include <QSet>

#include <functional>

namespace tolvane {

// Codes of the errors in `kPackageErrorDomain`; stable, as diagnostics record them.
enum class PackageError : qint64 {
    packageKitUnavailable = 1, // no PackageKit on the system bus
    installFailed = 2,
    notOffered = 3, // the distribution has no such package
};
inline constexpr auto kPackageErrorDomain = "tolvane.packagekit";

// The distribution's package manager, as far as language pairs need it.
struct PackageInstaller {
    // Which of `packages` the distribution offers, installed or not; nothing when the package
    // manager does not answer.
    std::function<QCoro::Task<std::optional<QSet<QString>>>(QStringList packages)> offered;
    // Installs `package` (nothing on success); the package manager asks for authorisation and
    // shows its progress itself.
    std::function<QCoro::Task<std::optional<TranslationError>>(QString package, CancellationToken token)>
        install;

    // PackageKit on `bus`, the system bus but for tests.
    static PackageInstaller packageKit(QDBusConnection bus = QDBusConnection::systemBus());
};

} // namespace tolvane
