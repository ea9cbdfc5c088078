#pragma once

#include "platform/ApertiumModes.h"
#include "platform/ApertiumPipeline.h"
#include "platform/Clock.h"
#include "platform/PackageKitInstaller.h"
#include "platform/TranslationService.h"

#include <QSet>

#include <chrono>

#include <map>
#include <memory>

namespace tolvane {

// The on-device translation engine over Apertium: it owns the warm pipelines of the pairs in
// use, and hands out the sessions and availability checks that the translation core works with.
// Language identifiers are BCP 47 tags; anything the language table cannot map is unsupported
// before any file is read or program started.
class TranslationEngine {
public:
    static constexpr int kMostRunningPipelines = 3;
    static constexpr Duration kIdleLimit = apertium::ApertiumPipeline::kIdleLimit;
    // How long an availability check waits for the package manager before it goes by the shipped
    // package table alone.
    static constexpr Duration kPackageManagerPatience = std::chrono::seconds(3);

    TranslationEngine(Clock& clock, apertium::ApertiumModes modes, PackageInstaller installer);
    ~TranslationEngine();

    // The engine of the application: the system's modes and PackageKit. Its pipelines end when
    // the application quits.
    static TranslationEngine& shared();

    // Both stay usable only while the engine lives. A session's preparation tells `progress` how
    // far the installation has come; an availability's checks end when `token` is cancelled.
    std::unique_ptr<TranslationSession> makeSession(QString source, QString target,
                                                    PreparationReporter progress = {});
    std::unique_ptr<LanguageAvailability> makeAvailability(CancellationToken token = {});

    // Ends every pipeline's programs at once, without waiting for them; requests in them fail.
    void stopPipelines();

    // Starts the pipeline of an installed pair ahead of its first request (typing has begun), so
    // the request finds it loaded. Asks no package manager; nothing for any other pair.
    void warmUp(const QString& source, const QString& target);

    QCoro::Task<QStringList> supportedLanguages(CancellationToken token);
    QCoro::Task<AvailabilityStatus> status(QString source, std::optional<QString> target,
                                           CancellationToken token);
    QCoro::Task<std::optional<TranslationError>> prepare(QString source, QString target,
                                                         CancellationToken token, PreparationReporter progress);
    QCoro::Task<TranslationResponse> translate(QString source, QString target, QString text,
                                               CancellationToken token);

private:
    struct Route;
    QCoro::Task<Route> route(QString source, std::optional<QString> target, CancellationToken token);
    std::optional<QString> installedMode(const QString& source, const QString& target) const;
    QCoro::Task<QSet<QString>> offeredPackages(CancellationToken token);
    apertium::ApertiumPipeline& pipelineFor(const QString& mode);

    Clock& m_clock;
    apertium::ApertiumModes m_modes;
    PackageInstaller m_installer;
    std::optional<QSet<QString>> m_offered; // once the package manager has answered
    std::map<QString, std::unique_ptr<apertium::ApertiumPipeline>> m_pipelines;
};

} // namespace tolvane
