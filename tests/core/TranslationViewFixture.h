#pragma once

#include "core/BetaGuidance.h"
#include "core/DefaultsTranslationLibraryStorage.h"
#include "core/TranslationViewModel.h"
#include "platform/UserDefaults.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace tolvane::test {

using namespace std::chrono_literals;

// A translation engine whose every step takes time on the manual clock: the availability check
// `availabilityDelay`, a translation `translationDelay`.
struct FakeEngine {
    explicit FakeEngine(ManualClock& clock) : clock(clock) {}

    ManualClock& clock;
    AvailabilityStatus status = AvailabilityStatus::installed;
    Duration availabilityDelay = 100ms;
    Duration translationDelay = 200ms;
    // What the injected session answers; empty: the text of the request in capitals.
    std::optional<TranslationOperation::Outcome> outcome;
    // What the engine's session answers instead of a translation.
    std::optional<TranslationError> sessionError;
    int availabilityChecks = 0;
    QStringList translated; // the texts that reached a session
    QList<TranslationDirection> warmedUp; // the pairs the engine was told to get ready
    // What a preparation reports on its way, one step every 100 ms, and how it ends.
    QList<PreparationProgress> preparationSteps;
    std::optional<TranslationError> preparationError;
    // Ends the steps that nothing else cancels once the test is over: the clock stops with the
    // test, and a step left asleep on it would never end.
    CancellationToken testEnded;

    QCoro::Task<AvailabilityStatus> availability(TranslationDirection) {
        ++availabilityChecks;
        co_await clock.sleep(availabilityDelay, testEnded);
        co_return status;
    }
};

// A session of the engine, as the live road gets it.
class FakeSession final : public TranslationSession {
public:
    FakeSession(FakeEngine& engine, PreparationReporter progress)
        : m_engine(engine), m_progress(std::move(progress)) {}

    QCoro::Task<std::optional<TranslationError>> prepareTranslation(CancellationToken token) override {
        for (const PreparationProgress& step : m_engine.preparationSteps) {
            m_progress(step);
            co_await m_engine.clock.sleep(100ms, token);
        }
        co_return std::optional<TranslationError>(m_engine.preparationError);
    }
    QCoro::Task<TranslationResponse> translate(QString text, CancellationToken token) override {
        m_engine.translated << text;
        const bool slept = co_await m_engine.clock.sleep(m_engine.translationDelay, token);
        if (!slept) co_return TranslationError{TranslationError::Kind::cancelled, {}, 0, {}};
        if (m_engine.sessionError) co_return *m_engine.sessionError;
        co_return text.toUpper();
    }

private:
    FakeEngine& m_engine;
    PreparationReporter m_progress;
};

// One translation view over a fresh store, clipboard and engine.
class TranslationViewFixture : public ::testing::Test {
protected:
    TranslationViewFixture() : guidance(defaults) {}
    ~TranslationViewFixture() override {
        view.reset();
        engine.testEnded.cancel();
        drainEvents();
    }

    TranslationDependencies dependencies(bool injectedSession) {
        TranslationDependencies result;
        result.availability = [this](TranslationDirection direction, CancellationToken) {
            return engine.availability(direction);
        };
        result.now = [this] { return wallClock; };
        result.warmUp = [this](TranslationDirection direction) { engine.warmedUp << direction; };
        result.announce = [this](const QString& text) { announcements << text; };
        result.openSession = [this](TranslationDirection, PreparationReporter progress) {
            return std::make_shared<FakeSession>(engine, std::move(progress));
        };
        if (injectedSession) {
            result.session = [this](TranslationDirection) {
                return fakeSession(view->sourceText().trimmed());
            };
        }
        return result;
    }

    // A coroutine of the fixture, not of the lambda above: the lambda goes with the view that holds
    // it, and the step may still sleep when the view goes.
    QCoro::Task<TranslationOperation::Outcome> fakeSession(QString text) {
        engine.translated << text;
        co_await clock.sleep(engine.translationDelay, engine.testEnded);
        co_return engine.outcome.value_or(TranslationOperation::Outcome::translated(text.toUpper()));
    }

    TranslationViewHost host() {
        TranslationViewHost result;
        result.clipboard = clipboard.clipboard();
        result.isPointerEvent = [] { return false; };
        result.guidance = &guidance;
        result.handoffRouter = &router;
        result.quickPanel.close = [this] { ++panelCloses; };
        result.quickPanel.closeForHandoff = [this] { ++panelCloses; };
        result.quickPanel.panelFrame = [] { return std::optional(QRect(100, 100, 480, 350)); };
        result.quickPanel.showCopyConfirmation = [this](const QString& message, Duration, const QRect& near) {
            confirmations << message;
            confirmationFrames << near;
        };
        result.quickPanel.setTranslating = [this](bool value) { panelTranslating = value; };
        result.quickPanel.setComposing = [this](bool value) { panelComposing = value; };
        return result;
    }

    TranslationViewModel&
    makeView(TranslationViewModel::Surface surface = TranslationViewModel::Surface::main,
             bool injectedSession = true) {
        view =
            std::make_unique<TranslationViewModel>(surface, library, TranslationPairMemory(defaults),
                                                   dependencies(injectedSession), host(), diagnostics, clock);
        drainEvents();
        return *view;
    }

    // Moves the clock on in small steps, letting the tasks that each step starts reach their
    // next wait before time moves on.
    void advance(Duration duration) {
        drainEvents();
        while (duration > Duration::zero()) {
            const Duration step = std::min<Duration>(duration, 10ms);
            clock.advance(step);
            drainEvents();
            duration -= step;
        }
    }

    QList<DiagnosticOutcome> recordedOutcomes() const {
        QList<DiagnosticOutcome> outcomes;
        for (const DiagnosticEvent& event : diagnostics.events())
            outcomes << event.outcome;
        return outcomes;
    }

    void resetDiagnostics() { diagnostics = DiagnosticsStore(recordingTime); }

    void type(const QString& text) { view->editSource(text, TranslationInputOrigin::typing, false); }
    void paste(const QString& text) { view->editSource(text, TranslationInputOrigin::paste, false); }

    ManualClock clock;
    FakeEngine engine{clock};
    QTemporaryDir directory;
    UserDefaults defaults{directory.filePath(QStringLiteral("defaults.json"))};
    TranslationLibrary library{std::make_unique<DefaultsTranslationLibraryStorage>(defaults)};
    static QDateTime recordingTime() { return QDateTime(QDate(2026, 1, 31), QTime(9, 41), Qt::UTC); }
    DiagnosticsStore diagnostics{recordingTime};
    MemoryClipboard clipboard;
    BetaGuidance guidance;
    TranslationHandoffRouter router;
    QDateTime wallClock{QDate(2026, 1, 31), QTime(15, 41)};
    QStringList announcements;
    int panelCloses = 0;
    QStringList confirmations;
    QList<QRect> confirmationFrames;
    std::optional<bool> panelTranslating;
    std::optional<bool> panelComposing;
    std::unique_ptr<TranslationViewModel> view;
};

} // namespace tolvane::test
