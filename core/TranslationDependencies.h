#pragma once

#include "core/TranslationDirection.h"
#include "core/TranslationOperation.h"
#include "platform/Announcer.h"
#include "platform/TranslationService.h"

#include <QCoroTask>
#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>

namespace tolvane {

class TranslationEngine;

// The services a translation view's request flow reaches outside itself, one value per view.
// Tests replace any of them; the application builds both views with `live`.
struct TranslationDependencies {
    // Whether the pair can be translated here; asked afresh for every request, which may cancel it.
    std::function<QCoro::Task<AvailabilityStatus>(TranslationDirection, CancellationToken)> availability;
    // The wall-clock time of a not-ready check.
    std::function<QDateTime()> now;
    // Spoken feedback; every message of the view is spoken at ordinary priority.
    std::function<void(const QString&)> announce;
    // When set, answers every available request in place of the engine's session.
    std::function<QCoro::Task<TranslationOperation::Outcome>(TranslationDirection)> session;
    // A session of the engine for a pair, made anew for every request the view hands over; its
    // preparation reports how far it has come.
    std::function<std::shared_ptr<TranslationSession>(TranslationDirection, PreparationReporter)> openSession;

    // A view on this pair came on screen, or typing or a paste has begun in it: the engine may get
    // ready to translate it.
    std::function<void(TranslationDirection)> warmUp;

    // Over the engine, with the wall clock and the announcer; no injected session.
    static TranslationDependencies live(TranslationEngine& engine, Announcer announcer);
};

} // namespace tolvane
