/*
 * Pins the diagnostics report down to its exact text, then the rules of the store that feeds it.
 * Events go through DiagnosticsStore with a clock the test controls, or are built directly where a
 * field needs an unusual value. They are then placed in a DiagnosticSnapshot, whose report() joins
 * the head and the event lines. Since whole strings are compared, a change to wording, order or
 * line feeds in the report must be made here as well.
 */
#include "core/DiagnosticSnapshot.h"
#include "core/Diagnostics.h"

#include <gtest/gtest.h>

#include <vector>

namespace tolvane {
namespace {

const QDateTime nineFortyOne = QDateTime::fromString("2025-01-31T09:41:00Z", Qt::ISODate);

// A snapshot with every field fixed, generated one minute after the events, hence 09:42 in the
// head and 09:41 in the event lines. The values must stay in step with head below.
DiagnosticSnapshot snapshot(QList<DiagnosticEvent> events = {}) {
    DiagnosticSnapshot snapshot;
    snapshot.generated = nineFortyOne.addSecs(60);
    snapshot.appVersion = "1.4.0";
    snapshot.appBuild = "112";
    snapshot.bundleID = "tolvane";
    snapshot.osVersion = "12.5";
    snapshot.architecture = "x86_64";
    snapshot.login = DiagnosticLoginState::notRegistered;
    snapshot.shortcutSet = true;
    snapshot.savedLoadFailed = true;
    snapshot.favoritesLoadFailed = false;
    snapshot.events = std::move(events);
    return snapshot;
}

// The report of snapshot() up to the heading of the events. It holds 12 line feeds and does not
// end in one, so each test adds what follows.
const QString head = "Tolvane diagnostics — format 2\n"
                     "Generated: 2025-01-31T09:42:00Z\n"
                     "App version: 1.4.0\n"
                     "Build: 112\n"
                     "Application ID: tolvane\n"
                     "OS version: 12.5\n"
                     "Process architecture: x86_64\n"
                     "Login state: notRegistered\n"
                     "Shortcut: set\n"
                     "Saved library load: failed\n"
                     "Favorites load: healthy\n"
                     "\n"
                     "Recent events from this launch (oldest first; not current window state):";

TEST(DiagnosticsReportTest, GoldenReportWithEvents) {
    // The clock stands still, so the order of equal times can only come from the order of
    // recording.
    DiagnosticsStore store([&] { return nineFortyOne; });
    store.record(DiagnosticSurface::quick, "en", "ja", DiagnosticOutcome::translationFailed,
                 TranslationFailureCode{"NSCocoaErrorDomain", 4});
    // The region is given in capitals and expected in lower case, as the store normalizes the tags
    // it records.
    store.record(DiagnosticSurface::main, "pt-BR", "es", DiagnosticOutcome::translationSucceeded);
    store.record(DiagnosticSurface::main, "en", "es", DiagnosticOutcome::translationFailed,
                 TranslationFailureCode{"org.apertium", -2});

    EXPECT_EQ(snapshot(store.events()).report(),
              head + "\n"
                     "2025-01-31T09:41:00Z | quick | en → ja | translationFailed | NSCocoaErrorDomain 4\n"
                     "2025-01-31T09:41:00Z | main | pt-br → es | translationSucceeded\n"
                     "2025-01-31T09:41:00Z | main | en → es | translationFailed | org.apertium -2");
}

TEST(DiagnosticsReportTest, GoldenReportWithoutEvents) {
    // Turns round each two-way field of snapshot() so that both wordings of it are covered. The
    // text is spelled out in full because head holds the other values.
    DiagnosticSnapshot empty = snapshot();
    empty.login = DiagnosticLoginState::enabled;
    empty.shortcutSet = false;
    empty.savedLoadFailed = false;
    empty.favoritesLoadFailed = true;
    EXPECT_EQ(empty.report(), "Tolvane diagnostics — format 2\n"
                              "Generated: 2025-01-31T09:42:00Z\n"
                              "App version: 1.4.0\n"
                              "Build: 112\n"
                              "Application ID: tolvane\n"
                              "OS version: 12.5\n"
                              "Process architecture: x86_64\n"
                              "Login state: enabled\n"
                              "Shortcut: unset\n"
                              "Saved library load: healthy\n"
                              "Favorites load: failed\n"
                              "\n"
                              "Recent events from this launch (oldest first; not current window state):\n"
                              "None recorded.");
}

// The report keeps within 16384 UTF-8 bytes by dropping the oldest event lines, never the head.
TEST(DiagnosticsReportTest, AnOversizedReportLosesItsOldestEventLines) {
    const DiagnosticEvent event{
        nineFortyOne, DiagnosticSurface::main, "en", "es", DiagnosticOutcome::translationSucceeded,
        std::nullopt};
    // The printed time has a fixed width, so one line's size holds for all the events below and
    // the number that fits can be computed.
    const QString line = event.reportLine();
    const qsizetype lineBytes = line.toUtf8().size();
    const qsizetype headBytes = head.toUtf8().size();
    // Exactly as many lines as fit: head, line feed, then lines joined by line feeds.
    const qsizetype fitting = (DiagnosticSnapshot::kMaximumReportBytes - headBytes - 1 + 1) / (lineBytes + 1);

    // Three events too many, so indexes 0 to 2 must go and index 3 becomes the oldest one kept.
    // Each gets its own second, or contains() could not tell one line from another.
    QList<DiagnosticEvent> events(fitting + 3, event);
    for (qsizetype i = 0; i < events.size(); ++i)
        events[i].time = nineFortyOne.addSecs(i);
    const QString report = snapshot(events).report();

    EXPECT_LE(report.toUtf8().size(), DiagnosticSnapshot::kMaximumReportBytes);
    // One more line and its line feed would pass the limit, so no more events were dropped than
    // necessary.
    EXPECT_GT(report.toUtf8().size() + lineBytes + 1, DiagnosticSnapshot::kMaximumReportBytes);
    EXPECT_TRUE(report.startsWith(head + "\n"));
    EXPECT_FALSE(report.contains(events[2].reportLine()));
    EXPECT_TRUE(report.contains(events[3].reportLine()));
    EXPECT_TRUE(report.endsWith(events.last().reportLine()));
    // 12 line feeds inside the head, one after it, and one between each two neighbouring event
    // lines.
    EXPECT_EQ(report.count(u'\n'), 13 + fitting - 1);

    // A head too long for any event line leaves the heading and one line feed, not "None recorded.".
    DiagnosticSnapshot oversized = snapshot({event});
    // The version alone fills the whole limit. The event goes, yet the head is kept uncut, so this
    // report is longer than the limit.
    oversized.appVersion = QString(DiagnosticSnapshot::kMaximumReportBytes, 'v');
    EXPECT_TRUE(oversized.report().endsWith("(oldest first; not current window state):\n"));
}

TEST(DiagnosticsReportTest, EventLines) {
    struct Case {
        const char* name;
        DiagnosticEvent event;
        QString line;
    };
    // 253402300799 seconds after 1970 is 9999-12-31T23:59:59Z. One second less still prints as a
    // date; that value itself and its negative count as out of range and print as unknown.
    const QDateTime epoch = QDateTime::fromSecsSinceEpoch(0, Qt::UTC);
    const std::vector<Case> cases{
        {"no failure code, no fourth part",
         {nineFortyOne, DiagnosticSurface::main, "en", "es", DiagnosticOutcome::clipboardNoText,
          std::nullopt},
         "2025-01-31T09:41:00Z | main | en → es | clipboardNoText"},
        {"negative code",
         {nineFortyOne, DiagnosticSurface::quick, "en", "ja", DiagnosticOutcome::translationFailed,
          TranslationFailureCode{"apertium", -17}},
         "2025-01-31T09:41:00Z | quick | en → ja | translationFailed | apertium -17"},
        {"local time printed in UTC",
         {QDateTime::fromString("2025-01-31T10:41:00+01:00", Qt::ISODate), DiagnosticSurface::main, "en",
          "es", DiagnosticOutcome::needsPreparation, std::nullopt},
         "2025-01-31T09:41:00Z | main | en → es | needsPreparation"},
        {"invalid time",
         {QDateTime(), DiagnosticSurface::main, "en", "es", DiagnosticOutcome::resultCopyFailed,
          std::nullopt},
         "unknown | main | en → es | resultCopyFailed"},
        {"last printable second",
         {epoch.addSecs(253402300798), DiagnosticSurface::main, "en", "es",
          DiagnosticOutcome::unsupportedPair, std::nullopt},
         "9999-12-31T23:59:58Z | main | en → es | unsupportedPair"},
        {"end of year 9999",
         {epoch.addSecs(253402300799), DiagnosticSurface::main, "en", "es",
          DiagnosticOutcome::unsupportedPair, std::nullopt},
         "unknown | main | en → es | unsupportedPair"},
        {"as far before 1970",
         {epoch.addSecs(-253402300799), DiagnosticSurface::main, "en", "es",
          DiagnosticOutcome::availabilityUnknown, std::nullopt},
         "unknown | main | en → es | availabilityUnknown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.event.reportLine(), c.line);
    }
}

TEST(DiagnosticsStoreTest, NormalizedLanguage) {
    // A tag passes only as a whole: a first part of two or three letters, further parts of at most
    // eight characters, single hyphens between them and 35 bytes in total. Whatever breaks this
    // becomes "unknown" rather than being shortened, so no piece of a free text gets through.
    const std::pair<QString, QString> cases[] = {
        {"en-US", "en-us"},
        {"zh-Hans-CN", "zh-hans-cn"},
        {"es-419", "es-419"},
        {"ast", "ast"},
        {"zh_Hans", "unknown"},
        {"e", "unknown"},
        {"engl", "unknown"},
        {"en--US", "unknown"},
        {"en-", "unknown"},
        {"en-abcdefghi", "unknown"},
        {"", "unknown"},
        {"en-aaaaaaaa-bbbbbbbb-cccccccc-ddddd", "en-aaaaaaaa-bbbbbbbb-cccccccc-ddddd"}, // 35 bytes
        {"en-aaaaaaaa-bbbbbbbb-cccccccc-dddddd", "unknown"},                            // 36 bytes
        {"Hello there", "unknown"},
        {QString::fromUtf8("日本"), "unknown"},
    };
    for (const auto& [identifier, normalized] : cases) {
        SCOPED_TRACE(identifier.toStdString());
        EXPECT_EQ(DiagnosticsStore::normalizedLanguage(identifier), normalized);
    }
}

TEST(DiagnosticsStoreTest, KeepsTheNewestTwentyEventsOfThisLaunch) {
    qint64 tick = 0;
    // The clock moves on one second per call, so the times below also require that record() reads
    // it exactly once per event.
    DiagnosticsStore store([&] { return nineFortyOne.addSecs(tick++); });
    for (int i = 0; i < 25; ++i)
        store.record(DiagnosticSurface::main, "en", "es", DiagnosticOutcome::translationSucceeded);
    ASSERT_EQ(store.events().size(), 20);
    // Of the events at seconds 0 to 24 the first five are pushed out, which leaves 5 to 24.
    EXPECT_EQ(store.events().first().time, nineFortyOne.addSecs(5));
    EXPECT_EQ(store.events().last().time, nineFortyOne.addSecs(24));
}

TEST(DiagnosticsStoreTest, RecordsOnlyTagsAndCodesNeverText) {
    DiagnosticsStore store([&] { return nineFortyOne; });
    const QString secret = "My password is hunter2";
    // Neither language is a valid tag, so both become unknown. The line feed and the bar would
    // otherwise add a line or a column to the report. The failure code is dropped because the
    // outcome is a cancellation, not a failure.
    store.record(DiagnosticSurface::quick, secret, "en\nInjected | line",
                 DiagnosticOutcome::translationCancelled, TranslationFailureCode{"apertium", 1});
    // The text has spaces, so sanitized() turns the whole of it into "unknown"; the number 9 is
    // kept.
    store.record(DiagnosticSurface::main, "en", "es", DiagnosticOutcome::translationFailed,
                 TranslationFailureCode{DiagnosticsStore::sanitized(secret), 9});

    EXPECT_EQ(store.events()[0],
              (DiagnosticEvent{nineFortyOne, DiagnosticSurface::quick, "unknown", "unknown",
                               DiagnosticOutcome::translationCancelled, std::nullopt}));
    const QString report = snapshot(store.events()).report();
    EXPECT_FALSE(report.contains("hunter2"));
    EXPECT_FALSE(report.contains("Injected"));
    EXPECT_TRUE(report.endsWith("2025-01-31T09:41:00Z | quick | unknown → unknown | translationCancelled\n"
                                "2025-01-31T09:41:00Z | main | en → es | translationFailed | unknown 9"));
}

TEST(DiagnosticsStoreTest, RawValuesRoundTrip) {
    // The values are listed by hand: a new enumerator is covered only once it is added here.
    for (auto outcome : {DiagnosticOutcome::translationSucceeded, DiagnosticOutcome::translationFailed,
                         DiagnosticOutcome::translationCancelled, DiagnosticOutcome::needsPreparation,
                         DiagnosticOutcome::unsupportedPair, DiagnosticOutcome::availabilityUnknown,
                         DiagnosticOutcome::clipboardNoText, DiagnosticOutcome::resultCopyFailed}) {
        EXPECT_EQ(diagnosticOutcomeFromRawValue(rawValue(outcome)), outcome);
    }
    for (auto state : {DiagnosticLoginState::enabled, DiagnosticLoginState::notRegistered,
                       DiagnosticLoginState::requiresApproval, DiagnosticLoginState::notFound,
                       DiagnosticLoginState::unknown}) {
        EXPECT_EQ(diagnosticLoginStateFromRawValue(rawValue(state)), state);
    }
    // Reading a raw value back is case-sensitive, and a text that matches no value gives an empty
    // optional.
    EXPECT_FALSE(diagnosticOutcomeFromRawValue("TranslationSucceeded"));
    EXPECT_FALSE(diagnosticLoginStateFromRawValue(""));
}

} // namespace
} // namespace tolvane
