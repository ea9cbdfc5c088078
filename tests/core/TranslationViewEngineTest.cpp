/*
 * Runs one pasted sentence through the view model with the live dependencies and the shared
 * translation engine, on a real clock, and so depends on an engine that can translate English to
 * Spanish on the machine. It then checks the result, the one diagnostic event and the silence of
 * the announcer.
 */
#include "core/DefaultsTranslationLibraryStorage.h"
#include "core/TranslationViewModel.h"
#include "platform/ApertiumTranslationEngine.h"
#include "platform/UserDefaults.h"
#include "support/TestSupport.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tolvane;

namespace {

TEST(TranslationViewEngineTest, APastedEnglishSentenceBecomesItsSpanishTranslation) {
    const QString sentence = QStringLiteral("The cat is on the table.");
    QTemporaryDir directory;
    UserDefaults defaults(directory.filePath(QStringLiteral("defaults.json")));
    // Stored before the pair memory and the view are made, so that the view starts with English to
    // Spanish.
    defaults.set(QStringLiteral("tolvane.mainWindowPair"), QStringLiteral("v2|en|es"));
    TranslationLibrary library(std::make_unique<DefaultsTranslationLibraryStorage>(defaults));
    DiagnosticsStore diagnostics;
    QStringList announcements;
    TranslationViewModel view(
        TranslationViewModel::Surface::main, library, TranslationPairMemory(defaults),
        TranslationDependencies::live(TranslationEngine::shared(),
                                      Announcer{[&](const QString& text, int) { announcements << text; }}),
        TranslationViewHost{{}, {}, {}, nullptr, &TranslationHandoffRouter::shared()}, diagnostics,
        Clock::live());

    view.editSource(sentence, TranslationInputOrigin::paste, false);
    // The engine answers from its own processes; wait for the answer, not for a time.
    const QDeadlineTimer patience(std::chrono::seconds(60));
    // A failure ends the wait as well as a translation, so an engine that gives up is reported
    // without using the whole minute.
    while (!view.phase().translation() && view.phase().kind() != TranslationPhase::Kind::failure &&
           !patience.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);

    ASSERT_TRUE(view.phase().translation());
    // The expected text comes from a helper given the same sentence, not from a fixed Spanish
    // string that would depend on the installed language data.
    EXPECT_EQ(view.phase().translation()->result.trimmed(), test::apertiumCommand(sentence));
    EXPECT_EQ(view.phase().translation()->source, sentence);
    ASSERT_EQ(diagnostics.events().size(), 1);
    const DiagnosticEvent& event = diagnostics.events().first();
    EXPECT_EQ(event.outcome, DiagnosticOutcome::translationSucceeded);
    EXPECT_EQ(event.source, "en");
    EXPECT_EQ(event.target, "es");
    // Diagnostics may name the languages but must not carry the user's text, so a word from the
    // sentence is searched for.
    EXPECT_FALSE(event.reportLine().contains(QStringLiteral("cat")));
    // A plain translation in the main window is not spoken.
    EXPECT_TRUE(announcements.isEmpty());
}

} // namespace
