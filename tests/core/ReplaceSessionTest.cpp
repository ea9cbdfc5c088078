/*
 * Tests how a replace session settles and what is shown for it. A session starts pending and is
 * settled by the first replace or cancel; later calls return false and change nothing. A
 * successful replace hands the text to onReplace and stores the selected text in the OriginalText
 * given to the constructor. ReplacePresentation::make turns the outcome and the editor focus into
 * a primary action, a status, an optional notice and a hint, or into nothing.
 */
#include "core/ReplaceSession.h"
#include "core/ReplacePresentation.h"

#include <gtest/gtest.h>

using namespace tolvane;
using Reason = ReplaceSession::Reason;

namespace {

// With appName left out the request names no application, which selects the shorter status and
// hint wording checked at the end.
SelectedTextRequest replaceRequest(std::optional<QString> appName = std::nullopt) {
    return {QStringLiteral("Good morning"), SelectedTextRequest::Mode::replace, std::move(appName),
            SelectedTextRequest::Origin::service};
}

TEST(ReplaceSessionTest, ReplaceIsAcceptedOnceAndKeepsTheOriginalSelection) {
    OriginalText original;
    ReplaceSession session(replaceRequest(), original);
    QStringList pasted;
    session.onReplace = [&](const QString& text) { pasted << text; };

    EXPECT_TRUE(session.replace(QStringLiteral("Buenos días")));
    EXPECT_FALSE(session.replace(QStringLiteral("Otra cosa")));
    // A replaced session can't be cancelled either, so the Replaced outcome checked below stays in
    // place.
    EXPECT_FALSE(session.cancel(Reason::closed));

    EXPECT_EQ(session.outcome(),
              ReplaceSession::Outcome(ReplaceSession::Replaced{QStringLiteral("Buenos días")}));
    // Holds the request's selected text, not the translation. A cancelled session leaves it empty,
    // as the next test checks.
    EXPECT_EQ(original.text(), QStringLiteral("Good morning"));
    EXPECT_EQ(pasted, QStringList{QStringLiteral("Buenos días")});
}

TEST(ReplaceSessionTest, ACancelledSessionNeverChangesAgain) {
    OriginalText original;
    ReplaceSession session(replaceRequest(), original);
    int changes = 0;
    QObject::connect(&session, &ReplaceSession::outcomeChanged, [&] { ++changes; });

    EXPECT_TRUE(session.cancel(Reason::busy));
    EXPECT_FALSE(session.cancel(Reason::closed));
    EXPECT_FALSE(session.replace(QStringLiteral("Buenos días")));

    EXPECT_TRUE(session.isCancelled(Reason::busy));
    // Three calls, one signal: only the cancel that settled the session emits outcomeChanged.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(original.text(), std::nullopt);
}

TEST(ReplacePresentationTest, OnlyPendingTimedOutAndAbandonedSessionsArePresented) {
    // These reasons leave nothing to present. timedOut and callerGone are absent because they
    // still offer the translation for copying, as checked further down.
    for (Reason reason :
         {Reason::closed, Reason::copied, Reason::handedOff, Reason::busy, Reason::superseded}) {
        ReplaceSession session(replaceRequest());
        session.cancel(reason);
        EXPECT_EQ(ReplacePresentation::make(&session, true, false), std::nullopt);
    }
    ReplaceSession replaced(replaceRequest());
    replaced.replace(QStringLiteral("x"));
    EXPECT_EQ(ReplacePresentation::make(&replaced, true, false), std::nullopt);
    // A null session is a valid argument and means there is nothing to present.
    EXPECT_EQ(ReplacePresentation::make(nullptr, true, false), std::nullopt);

    ReplaceSession timedOut(replaceRequest(QStringLiteral("Mail")));
    timedOut.cancel(Reason::timedOut);
    const auto presentation = ReplacePresentation::make(&timedOut, false, false);
    // Stops the test on an empty optional, since the lines below dereference it.
    ASSERT_TRUE(presentation);
    EXPECT_EQ(presentation->primary, ReplacePresentation::Primary::copy());
    EXPECT_EQ(presentation->status, QString());
    EXPECT_EQ(presentation->notice, ReplacePresentation::timedOutNotice());
    EXPECT_EQ(presentation->notice->text,
              QStringLiteral("That took too long, so nothing was replaced. Your "
                             "translation is still here. Press Ctrl+C to copy it."));

    // A caller that went away is said so, and the translation stays for copying.
    ReplaceSession abandoned(replaceRequest(QStringLiteral("Mail")));
    abandoned.cancel(Reason::callerGone);
    const auto gone = ReplacePresentation::make(&abandoned, true, false);
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->primary, ReplacePresentation::Primary::copy());
    EXPECT_EQ(gone->notice, ReplacePresentation::callerGoneNotice());
    EXPECT_EQ(gone->notice->text,
              QStringLiteral("The app that asked for this translation has closed, so nothing was replaced. Your "
                             "translation is still here. Press Ctrl+C to copy it."));
}

TEST(ReplacePresentationTest, PendingSessionStatusFollowsFocusAndApplication) {
    struct Case {
        std::optional<QString> appName;
        bool editorFocused;
        QString status;
        QString hint;
    };
    // Focus in the editor wins over the application name: the first row knows Mail, yet its status
    // explains Return and Tab. Without focus the status names the application if there is one. The
    // hint depends on the name alone, so both Mail rows share it.
    const QList<Case> cases{
        {QStringLiteral("Mail"), true, QStringLiteral("Return adds a line · Tab, then Return replaces"),
         QStringLiteral("Replaces your selection in Mail with this translation. Escape keeps the original.")},
        {QStringLiteral("Mail"), false, QStringLiteral("In Mail · Esc keeps the original"),
         QStringLiteral("Replaces your selection in Mail with this translation. Escape keeps the original.")},
        {std::nullopt, false, QStringLiteral("Esc keeps the original"),
         QStringLiteral("Replaces your selection with this translation. Escape keeps the original.")},
    };
    for (const Case& c : cases) {
        ReplaceSession session(replaceRequest(c.appName));
        const auto presentation = ReplacePresentation::make(&session, false, c.editorFocused);
        ASSERT_TRUE(presentation);
        EXPECT_EQ(presentation->primary, ReplacePresentation::Primary::replace(false));
        EXPECT_EQ(presentation->status, c.status);
        EXPECT_EQ(presentation->notice, std::nullopt);
        EXPECT_EQ(presentation->voiceOverHint, c.hint);
    }
}

} // namespace
