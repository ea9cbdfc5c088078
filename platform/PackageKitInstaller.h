#pragma once

#include "platform/Clock.h"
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
    noAuthorizationPrompt = 4, // refused before any password prompt could be shown: no polkit agent
};
inline constexpr auto kPackageErrorDomain = "tolvane.packagekit";

// The distribution's package manager, as far as language pairs need it.
struct PackageInstaller {
    // Refusals faster than this came before anyone could have seen a password prompt.
    static constexpr Duration kFastestDismissal = std::chrono::seconds(1);

    // Which of `packages` the distribution offers, installed or not; nothing when the package
    // manager does not answer or `token` is cancelled first.
    std::function<QCoro::Task<std::optional<QSet<QString>>>(QStringList packages, CancellationToken token)>
        offered;
    // Installs `package` (nothing on success); the package manager asks for authorisation, and
    // `progress` hears how far the installation has come.
    std::function<QCoro::Task<std::optional<TranslationError>>(QString package, CancellationToken token,
                                                               PreparationReporter progress)>
        install;

    // PackageKit on `bus`, the system bus but for tests; `clock` times the authorisation.
    static PackageInstaller packageKit(QDBusConnection bus = QDBusConnection::systemBus(),
                                       Clock& clock = Clock::live());
};

} // namespace tolvane
