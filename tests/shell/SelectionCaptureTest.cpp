/*
 * Drives the capture and paste of a selection against a fake desktop, an in-memory clipboard and a
 * manual clock. A capture takes PRIMARY when it holds usable text and otherwise sends a copy key
 * and waits for the clipboard to change; a paste activates the target, writes the translation,
 * sends Ctrl+V and waits for the reads to stop. Both borrow the user's clipboard, so the tests
 * check not only the result but also which keys were posted, how often the clipboard was restored
 * and what it holds at the end.
 */
#include "FakeDesktop.h"

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

using namespace std::chrono_literals;
using Kind = SelectionCapture::Result::Kind;

// Two items with several types each, binary data among them, so that a restore which kept only
// plain text or only the first item would fail the comparison. The byte arrays are given their
// length because they contain zero bytes, at which a plain C string would end.
const ClipboardSnapshot usersClipboard{{{{"text/plain", "the user's text"},
                                         {"text/html", "<b>the user's text</b>"},
                                         {"image/png", QByteArray("\x89PNG\r\n\x1a\n\0\0", 10)}},
                                        {{"text/plain", "second item"},
                                         {"text/uri-list", "file:///tmp/a"},
                                         {"application/x-custom", QByteArray(3, '\0')}}}};

class SelectionCaptureTest : public ::testing::Test {
protected:
    SelectionCaptureTest() { pasteboard.content = usersClipboard; }

    SelectionCapture::Result capture() { return desktop.drive(selectionCapture.capture()); }
    SelectionCapture::PasteOutcome paste(const QString& text, std::optional<DesktopWindow> target) {
        return desktop.drive(selectionCapture.paste(text, target));
    }

    // Coroutine arguments are named: GCC 12 destroys temporary ones twice.
    const QString translation = "Buenos días";
    const std::optional<DesktopWindow> noTarget;
    ManualClock clock;
    MemoryPasteboard pasteboard;
    FakeDesktop desktop{clock, pasteboard};
    // Built last, since it works on the pasteboard, the desktop's environment and the clock above.
    // Members are destroyed in reverse order, so it also goes first.
    SelectionCapture selectionCapture{pasteboard, desktop.environment(), clock};
};

TEST_F(SelectionCaptureTest, TheCopyDelayDecidesWhatIsCapturedAndTheClipboardAlwaysEndsAsTheUserLeftIt) {
    struct Case {
        const char* name;
        std::optional<Duration> copyAfter;
        QString selection;
        SelectionCapture::Result expected;
        int restores; // after the grace period for late copies has passed too
    };
    // A copy within the wait is returned and undone. One after 1 s comes too late to be returned
    // but falls in the grace period, so it is still undone: nothing captured, one restore. At 3.5
    // s the grace period is over and the clipboard is left alone. Blank text counts as nothing,
    // yet its copy is undone too.
    const Case cases[] = {
        {"copies at once", 0ms, "Good morning", {Kind::text, "Good morning"}, 1},
        {"copies after 0.5 s", 500ms, "  Good morning\n", {Kind::text, "  Good morning\n"}, 1},
        {"never copies", std::nullopt, "Good morning", {Kind::nothing, {}}, 0},
        {"copies after 1 s", 1000ms, "Good morning", {Kind::nothing, {}}, 1},
        {"copies white space only", 100ms, " \n\t ", {Kind::nothing, {}}, 1},
        {"copies after the grace period", 3500ms, "Good morning", {Kind::nothing, {}}, 0},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // Assigned in place, so that the capture under test keeps working on the same object while
        // the counters of the last row are cleared.
        pasteboard = MemoryPasteboard();
        pasteboard.content = usersClipboard;
        desktop.copyAfter = row.copyAfter;
        desktop.selection = row.selection;
        desktop.posted.clear();

        EXPECT_EQ(capture(), row.expected);
        // Long enough for the latest copy, at 3.5 s, and for any restore that would follow it.
        desktop.pass(4s);
        EXPECT_EQ(desktop.posted.size(), 1);
        EXPECT_EQ(pasteboard.restores, row.restores);
        // Without a restore the contents are not compared, because the copy made after the grace
        // period stays on the clipboard.
        if (row.restores) {
            EXPECT_EQ(pasteboard.content, usersClipboard);
        }
    }
}

TEST_F(SelectionCaptureTest, NoAccessAndSecureInputAnswerBeforeAnyKeyIsSent) {
    // Both obstacles are set at first, which fixes their order: missing access is reported before
    // secure input.
    desktop.hasAccess = false;
    desktop.secureInput = true;
    EXPECT_EQ(capture().kind, Kind::noAccess);
    desktop.hasAccess = true;
    EXPECT_EQ(capture().kind, Kind::secureInput);
    EXPECT_TRUE(desktop.posted.isEmpty());
    EXPECT_EQ(pasteboard.changes, 0);
}

TEST_F(SelectionCaptureTest, PrimaryOwnedByTheActiveApplicationIsTakenWithoutAKeyOrAClipboardChange) {
    desktop.primary = "selected in place";
    EXPECT_EQ(capture(), (SelectionCapture::Result{Kind::text, "selected in place"}));
    EXPECT_TRUE(desktop.posted.isEmpty());
    EXPECT_EQ(pasteboard.changes, 0);

    // A blank PRIMARY is no selection worth translating: the copy is tried instead.
    desktop.primary = "  ";
    EXPECT_EQ(capture(), (SelectionCapture::Result{Kind::text, "Good morning"}));
    EXPECT_EQ(desktop.posted.size(), 1);
}

TEST_F(SelectionCaptureTest, ATerminalNeverGetsCtrlC) {
    // Ctrl+C in a terminal usually interrupts the running program, so the capture must give up
    // here instead of trying the copy.
    desktop.active = DesktopWindow{0x800001, 99, "xterm", "XTerm"};
    EXPECT_EQ(capture().kind, Kind::nothing);
    EXPECT_TRUE(desktop.posted.isEmpty());
    EXPECT_EQ(pasteboard.changes, 0);

    // What the terminal itself selected is still taken, since that needs no key.
    desktop.primary = "ls -la";
    EXPECT_EQ(capture(), (SelectionCapture::Result{Kind::text, "ls -la"}));
}

TEST_F(SelectionCaptureTest, CtrlCWaitsForTheShortcutsKeysToComeUpButNotForever) {
    struct Case {
        Duration heldFor;
        qint64 sentAtMs;
    };
    // The wait follows the keys up to a limit of 1.5 s: keys held for 300 ms delay the copy by 300
    // ms, but keys held for 2 s delay it by 1500 ms only.
    for (const Case& row : {Case{0ms, 0}, Case{300ms, 300}, Case{2s, 1500}}) {
        desktop.posted.clear();
        desktop.modifiersUpAt = clock.now() + row.heldFor;
        const Instant pressed = clock.now();
        capture();
        ASSERT_EQ(desktop.posted.size(), 1);
        // The time of the key is worked out backwards from the moment the capture returned, which
        // is when the copy was noticed.
        const auto sentAt = std::chrono::duration_cast<std::chrono::milliseconds>(
            desktop.clock.now() - pressed - 60ms); // the fake copies 60 ms after the key
        EXPECT_NEAR(double(sentAt.count()), double(row.sentAtMs), 20.0);
    }
}

TEST_F(SelectionCaptureTest, ACopyMadeInTolvaneDuringTheGracePeriodIsKept) {
    desktop.copyAfter = std::nullopt;
    EXPECT_EQ(capture().kind, Kind::nothing);
    desktop.pass(500ms);
    // This arrives 500 ms into the grace period, when a late copy by the other application would
    // be undone. A copy made in Tolvane is the user's own and must survive.
    pasteboard.put({{{{"text/plain", "copied from the panel"}}}}, true);
    desktop.pass(3s);
    EXPECT_EQ(pasteboard.restores, 0);
    EXPECT_EQ(pasteboard.content.items[0][0].data, "copied from the panel");
}

TEST_F(SelectionCaptureTest, PasteActivatesTheWindowPastesOnceAndRestoresAfterTheFetch) {
    const DesktopWindow editor{0x700001, 4243, "editor", "Editor"};
    // Tolvane itself is in front, so the paste has to bring the editor back before it may send the
    // key.
    desktop.active = DesktopWindow{0x500001, 1, "tolvane", "Tolvane"};
    EXPECT_EQ(paste("Buenos días", editor), SelectionCapture::PasteOutcome::pasted);
    EXPECT_EQ(desktop.activations, QList<quint32>{editor.id});
    EXPECT_EQ(desktop.posted.size(), 1);
    EXPECT_TRUE(desktop.posted[0].startsWith("Ctrl+v"));
    EXPECT_EQ(desktop.pasted, QStringList{"Buenos días"});
    EXPECT_EQ(pasteboard.content, usersClipboard);
}

TEST_F(SelectionCaptureTest, PasteMarksTheTextTransientForClipboardManagers) {
    // No read ever comes, so the paste is still waiting after 100 ms and the translation can be
    // inspected while it lies on the clipboard.
    desktop.fetchesAfter = {};
    auto task = selectionCapture.paste(translation, noTarget);
    desktop.pass(100ms);
    QStringList types;
    for (const auto& entry : pasteboard.content.items.value(0)) types << entry.type;
    EXPECT_EQ(types, (QStringList{"text/plain", "org.nspasteboard.TransientType", "x-kde-passwordManagerHint"}));
    // The marker works by its type alone and carries no data.
    EXPECT_TRUE(pasteboard.content.items[0][1].data.isEmpty());
    // Lets the paste run to its end, restore included, before the fixture is torn down.
    desktop.drive(std::move(task));
}

TEST_F(SelectionCaptureTest, TheClipboardComesBackOnlyOnceTheTargetHasStoppedReadingIt) {
    struct Case {
        QList<Duration> fetchesAfter;
        qint64 restoredAtMs; // after Ctrl+V
    };
    QList<Duration> everyFifthOfASecond;
    // Reads at 40 ms, 240 ms and so on up to 9840 ms. The gaps of 200 ms are shorter than the
    // quiet period, so it never runs out and only the overall limit can end the wait.
    for (Duration at = 40ms; at < 10s; at += 200ms) everyFifthOfASecond << at;
    // The quiet period is 500 ms after the last read: 40 + 500 = 540, 90 + 500 = 590, 420 + 500 =
    // 920 and 1200 + 500 = 1700. With no read at all the wait ends at 2 s, and with endless reads
    // at 5 s.
    const Case cases[] = {
        {{40ms}, 540},                      // one read, then the quiet period
        {{40ms, 90ms}, 590},                // read twice, as Qt's text editors do: both get the text
        {{40ms, 420ms}, 920},               // a slow second read restarts the quiet period
        {{1200ms}, 1700},                   // a slow first read is still waited for
        {{}, 2000},                         // Ctrl+V ignored: no read is awaited past its limit
        {everyFifthOfASecond, 5000},        // a target that never stops asking is cut off
    };
    for (const Case& row : cases) {
        desktop.fetchesAfter = row.fetchesAfter;
        desktop.posted.clear();
        desktop.pasted.clear();
        auto task = selectionCapture.paste(translation, noTarget);
        while (desktop.posted.isEmpty()) desktop.pass(10ms);
        // The clock moved in steps of 10 ms until the key appeared, so this is at most one step
        // late. The tolerance of 30 ms below leaves room for that.
        const Instant sent = clock.now();
        desktop.drive(std::move(task));
        const auto restoredAfter = std::chrono::duration_cast<std::chrono::milliseconds>(clock.now() - sent).count();
        EXPECT_NEAR(double(restoredAfter), double(row.restoredAtMs), 30.0) << row.fetchesAfter.size() << " reads";
        EXPECT_EQ(pasteboard.content, usersClipboard);
        // Every read the target made before it fell quiet got the translation.
        if (row.fetchesAfter.size() < 3) {
            // The endless reader is left out because its reads go on after the restore and then
            // find the user's clipboard.
            EXPECT_EQ(desktop.pasted, QStringList(row.fetchesAfter.size(), translation));
        }
        desktop.pass(10s); // lets the endless reader's reads run out
    }
}

TEST_F(SelectionCaptureTest, WhatAnotherApplicationCopiesWhileThePasteIsReadIsKept) {
    desktop.fetchesAfter = {40ms, 90ms};
    auto task = selectionCapture.paste(translation, noTarget);
    while (desktop.posted.isEmpty()) desktop.pass(10ms);
    desktop.pass(200ms);
    // At about 200 ms both reads are done, but the quiet period runs until 590 ms. The restore
    // then due must be dropped, or it would overwrite the newer copy.
    pasteboard.copyFromOtherApplication("copied meanwhile");
    desktop.drive(std::move(task));
    EXPECT_EQ(pasteboard.content.items[0][0].data, "copied meanwhile");
}

TEST_F(SelectionCaptureTest, ATerminalNeverGetsCtrlV) {
    const DesktopWindow terminal{0x800001, 99, "xterm", "XTerm"};
    desktop.active = terminal;
    EXPECT_EQ(paste("Buenos días", terminal), SelectionCapture::PasteOutcome::notPasted);
    // Without a target the active window decides, and that is the terminal as well.
    EXPECT_EQ(paste("Buenos días", noTarget), SelectionCapture::PasteOutcome::notPasted);
    EXPECT_TRUE(desktop.posted.isEmpty());
    EXPECT_EQ(pasteboard.content, usersClipboard);
}

TEST_F(SelectionCaptureTest, NothingIsPastedWhenTheWindowDoesNotComeBack) {
    const DesktopWindow editor{0x700001, 4243, "editor", "Editor"};
    desktop.activatesAfter = std::nullopt;
    EXPECT_EQ(paste("Buenos días", editor), SelectionCapture::PasteOutcome::notPasted);
    EXPECT_TRUE(desktop.posted.isEmpty());
    EXPECT_EQ(pasteboard.content, usersClipboard);
    // No change at all, not even one that was undone: the translation is written only once the
    // window is in front.
    EXPECT_EQ(pasteboard.changes, 0);
}

TEST_F(SelectionCaptureTest, NothingIsPastedWhenTheUserSwitchesAwayBeforeCtrlV) {
    const std::optional<DesktopWindow> editor = DesktopWindow{0x700001, 4243, "editor", "Editor"};
    desktop.activatesAfter = 0ms;
    auto task = selectionCapture.paste(translation, editor);
    desktop.pass(60ms);
    // The editor did become active, so the paste is under way when another window takes over. The
    // active window must be checked again right before the key, or the translation would land in
    // the wrong application.
    desktop.active = DesktopWindow{0x900001, 7, "other", "Other"};
    EXPECT_EQ(desktop.drive(std::move(task)), SelectionCapture::PasteOutcome::notPasted);
    EXPECT_TRUE(desktop.posted.isEmpty());
    EXPECT_EQ(pasteboard.content, usersClipboard);
}

TEST_F(SelectionCaptureTest, AnEmptyClipboardIsEmptyAgainAfterAPaste) {
    pasteboard.content = {};
    EXPECT_EQ(paste("Buenos días", std::nullopt), SelectionCapture::PasteOutcome::pasted);
    // Restoring an empty clipboard means clearing it, otherwise the translation would be left
    // behind.
    EXPECT_EQ(pasteboard.content, ClipboardSnapshot{});
}

TEST_F(SelectionCaptureTest, ARefusedWriteSendsNoKey) {
    // With the write refused the clipboard still holds the user's own content, and Ctrl+V would
    // paste that in place of the translation.
    pasteboard.refusesWrites = true;
    EXPECT_EQ(paste("Buenos días", std::nullopt), SelectionCapture::PasteOutcome::notPasted);
    EXPECT_TRUE(desktop.posted.isEmpty());
    EXPECT_EQ(pasteboard.content, usersClipboard);
}

} // namespace
} // namespace tolvane::test
