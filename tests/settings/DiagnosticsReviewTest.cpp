/*
 * Checks the diagnostics report from its mail link up to the dialog that shows it. The first tests
 * call mailtoURL directly with addresses and text. The next drives a review through stub actions
 * that record each call and return a chosen answer, so no real clipboard or mail app is involved.
 * The fixture then gives such a review to the dialog and works it by clicks and keys. The current
 * appearance is shared by the whole process, so a test that changes it has to leave it light for
 * the next one.
 */
#include "settings/DiagnosticsActions.h"
#include "settings/DiagnosticsReportView.h"

#include "platform/BundleInformation.h"
#include "platform/gui/Appearance.h"
#include "support/FocusRingContrast.h"
#include "support/TestSupport.h"
#include "window/design/TolvaneActionButton.h"
#include "window/design/TolvaneLabel.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace tolvane;

namespace {

// Gives exactly count copies of one Latin-1 character, so the cases below can sit right on a
// length limit.
QString repeated(char c, int count) {
    return QString(count, QChar::fromLatin1(c));
}

TEST(DiagnosticsReviewTest, OnlyAPlainAddressMakesADraft) {
    // 63 bytes is the longest label DNS allows and 253 the longest name, so this domain fills both
    // limits at once.
    const QString label63 = repeated('d', 63);
    // 63 + 1 + 63 + 1 + 63 + 1 + 61 = 253 bytes
    const QString domain253 = label63 + u'.' + label63 + u'.' + label63 + u'.' + repeated('e', 61);
    // The address goes in, and makesURL says whether a link may come out of it.
    struct Case {
        QString address;
        bool makesURL;
    };
    // The limits are tested from both sides: a local part of 64 passes and 65 fails, a domain of
    // 253 passes and 254 fails. The x added to the long domain makes its last label 62, still
    // within 63, so only the total length can be the cause. Dots at the ends of the local part and
    // hyphens at the ends of a label are accepted. A plus sign, a domain without a dot, an empty
    // label and anything outside ASCII are refused. So is a question mark, which would otherwise
    // let the address bring its own mail fields.
    const Case cases[] = {
        {"support@tolvane.app", true},
        {"a@b.c", true},
        {".first.last.@mail-.example", true},
        {"a_b-c@x--y.example", true},
        {repeated('l', 64) + "@example.org", true},
        {"x@" + domain253, true},
        {"support@@example.org", false},
        {"a@b@example.org", false},
        {"@example.org", false},
        {"support.example.org", false},
        {repeated('l', 65) + "@example.org", false},
        {"first+tag@example.org", false},
        {"support@localhost", false},
        {"x@" + domain253 + u'x', false},
        {"support@example.org.", false},
        {"support@example..org", false},
        {"support@exa_mple.org", false},
        {"support@exämple.org", false},
        {"süpport@example.org", false},
        {"support @example.org", false},
        {"support@example.org?cc=someone@example.org", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DiagnosticsReview::mailtoURL(c.address, "s", "b").has_value(), c.makesURL)
            << c.address.toStdString();
}

TEST(DiagnosticsReviewTest, TheDraftCarriesTheEncodedSubjectAndBodyAndNothingElse) {
    const auto url = DiagnosticsReview::mailtoURL("support@tolvane.app", DiagnosticsReview::subject,
                                                  DiagnosticsReview::body);
    // Stops here without a link, because the next line dereferences it.
    ASSERT_TRUE(url);
    const QByteArray encoded = url->toEncoded();
    // A space has to become %20, since mail links don't read a plus sign as a space, and a line
    // break becomes %0A. Only the start and the end are pinned, so the wording between them can
    // change without touching this test.
    EXPECT_TRUE(encoded.startsWith(
        "mailto:support@tolvane.app?subject=Tolvane%20bug%20report&body=What%20happened%3F%0A%0A"))
        << encoded.constData();
    EXPECT_TRUE(encoded.endsWith("before%20sending.")) << encoded.constData();

    // Traces the encoding by character: the first four stay as they are, the space becomes %20, ?
    // becomes %3F, & becomes %26, = becomes %3D, and é becomes its two UTF-8 bytes, %C3%A9. A bare
    // & would end the subject and begin another field.
    const auto unreserved = DiagnosticsReview::mailtoURL("a@b.c", "~-._ ?&=é", "x");
    ASSERT_TRUE(unreserved);
    EXPECT_EQ(unreserved->toEncoded(), QByteArray("mailto:a@b.c?subject=~-._%20%3F%26%3D%C3%A9&body=x"));
}

TEST(DiagnosticsReviewTest, TheShippedSupportAddressMakesADraft) {
    // The address comes from the bundle rather than from a literal, so a change there that the
    // rules above refuse fails here.
    EXPECT_TRUE(DiagnosticsReview::mailtoURL(BundleInformation::supportEmailAddress(),
                                             DiagnosticsReview::subject, DiagnosticsReview::body));
}

TEST(DiagnosticsReviewTest, EachButtonSaysWhatCameOfIt) {
    // One row is one review: what the two stubs answer and the message expected after each button.
    struct Case {
        const char* name;
        QString address;
        bool clipboardAccepts;
        bool desktopOpens;
        QString afterCopy;
        QString afterDraft;
    };
    const QString copied = "Copied diagnostics.";
    const QString notCopied = "Could not copy diagnostics. Select the preview and copy it manually.";
    const QString drafted =
        "Email draft requested. Review and send it in your mail app. Diagnostics were not added or copied.";
    const QString notDrafted = "Could not open an email draft. Compose through your mail app or webmail and "
                               "use the support address below.";
    // In the last row both stubs would agree, so the failed draft can only come from the address.
    // Copying doesn't depend on the address and still succeeds.
    const Case cases[] = {
        {"everything works", "support@tolvane.app", true, true, copied, drafted},
        {"the clipboard and the desktop refuse", "support@tolvane.app", false, false, notCopied, notDrafted},
        {"an unusable address", "support@localhost", true, true, copied, notDrafted},
    };
    for (const Case& c : cases) {
        // The stubs hold references to these two lists, so they are declared before the review and
        // outlive it.
        QStringList written;
        QList<QUrl> opened;
        DiagnosticsActions actions{[&](const QString& text) {
                                       written.append(text);
                                       // The text is recorded before the answer, so a refused copy
                                       // still shows what was offered.
                                       return c.clipboardAccepts;
                                   },
                                   [&](const QUrl& url) {
                                       opened.append(url);
                                       return c.desktopOpens;
                                   }};
        DiagnosticsReview review(QStringLiteral("Tolvane diagnostics — format 2\nreport"), actions,
                                 c.address);
        EXPECT_TRUE(review.message().isEmpty());
        review.copyReport();
        EXPECT_EQ(review.message(), c.afterCopy) << c.name;
        // Comparing the whole list proves one single write of the full report, also when the
        // clipboard refuses it.
        EXPECT_EQ(written, QStringList{review.report()});
        // Runs on the same review, so the draft's message has to replace the one left by copying.
        review.openEmailDraft();
        EXPECT_EQ(review.message(), c.afterDraft) << c.name;
        // The phrase comes from the report's first line: the report must not travel in the link.
        // toString decodes most of the percent encoding, which is why plain text can be searched
        // for.
        for (const QUrl& url : opened)
            EXPECT_FALSE(url.toString().contains(QStringLiteral("diagnostics — format")));
    }
}

class DiagnosticsReportViewTest : public ::testing::Test {
protected:
    // Runs after a failed assertion too, so a test that stops in the dark appearance doesn't pass
    // it on.
    void TearDown() override { CurrentAppearance::instance().set(Appearance::light); }

    // Builds a new review for each view, with five heading lines and 14 events. The times are
    // fixed, so the pictures don't change from run to run.
    DiagnosticsReview* makeReview() {
        QStringList lines{
            QStringLiteral("Tolvane diagnostics — format 2"),
            QStringLiteral("Generated: 2026-03-01T09:00:00Z"), QStringLiteral("App version: 0.1.0 (1)"),
            QStringLiteral("Process architecture: x86_64"),
            QStringLiteral("Recent events from this launch (oldest first; not current window state):")};
        // The number is padded to two digits with zeros: i = 7 gives 09:07:00Z, and the last event
        // is at 09:13:00Z.
        for (int i = 0; i < 14; ++i)
            lines.append(QStringLiteral("2026-03-01T09:%1:00Z | main | en → es | translationSucceeded")
                             .arg(i, 2, 10, QChar(u'0')));
        return new DiagnosticsReview(lines.join(u'\n'),
                                     DiagnosticsActions{[this](const QString& text) {
                                                            // Writes into the fixture, so a review must not be
                                                            // used after its test has ended.
                                                            clipboard = text;
                                                            return true;
                                                        },
                                                        [](const QUrl&) { return true; }},
                                     QStringLiteral("support@tolvane.app"));
    }

    // Writes one picture; state "after-copy" and appearance "dark" give
    // diagnostics-dark-after-copy.png. The events are drained first so that pending layout is in
    // the picture. A failed save ends only this helper, and the calling test goes on.
    void save(QWidget& view, const char* state, const char* appearance) {
        test::drainEvents();
        const QString name =
            QStringLiteral("%1/diagnostics-%2-%3.png").arg(test::outputDirectory(), appearance, state);
        ASSERT_TRUE(view.grab().save(name)) << name.toStdString();
    }

    QString clipboard;
};

TEST_F(DiagnosticsReportViewTest, TheMessageAppearsAfterTheFirstButtonAndEscapeCloses) {
    DiagnosticsReportView view(makeReview());
    view.show();
    EXPECT_EQ(view.width(), DiagnosticsReportView::fixedWidth);
    EXPECT_FALSE(view.messageLabel()->isVisible());
    EXPECT_EQ(view.preview()->toPlainText(), view.review()->report());
    EXPECT_EQ(view.preview()->accessibleName(), QStringLiteral("Diagnostics report preview"));
    // Shown as a sheet, with no window title to name it to a screen reader.
    EXPECT_EQ(view.accessibleName(), QStringLiteral("Diagnostics & Support"));

    view.copyButton()->click();
    EXPECT_TRUE(view.messageLabel()->isVisible());
    EXPECT_EQ(view.messageLabel()->text(), QStringLiteral("Copied diagnostics."));
    EXPECT_EQ(clipboard, view.review()->report());

    // Tab walks from the preview through the three buttons.
    QApplication::setActiveWindow(&view);
    // The walk starts from a known place. Each Tab is then sent to the widget that has just
    // received the focus, so the order recorded is the one a user would meet.
    view.preview()->setFocus();
    QList<QWidget*> order;
    for (int step = 0; step < 3; ++step) {
        QTest::keyClick(view.focusWidget(), Qt::Key_Tab);
        order.append(view.focusWidget());
    }
    EXPECT_EQ(order, (QList<QWidget*>{view.copyButton(), view.draftButton(), view.closeButton()}));

    // The spy has to exist before the key is pressed, or it would miss the signal.
    QSignalSpy rejected(&view, &QDialog::rejected);
    QTest::keyClick(&view, Qt::Key_Escape);
    EXPECT_EQ(rejected.count(), 1);
    EXPECT_FALSE(view.isVisible());
}

// The read-only preview shows no caret: its plate is ringed while it holds the keyboard.
TEST_F(DiagnosticsReportViewTest, ThePreviewShowsTheKeyboardFocus) {
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        // Set before the view is built, so it starts out in the appearance being measured.
        CurrentAppearance::instance().set(appearance);
        DiagnosticsReportView view(makeReview());
        view.show();
        QApplication::setActiveWindow(&view);
        // The ring is drawn around the preview's parent, so that widget is passed as well. 3.0 is
        // the WCAG minimum contrast for parts that aren't text.
        EXPECT_GE(test::focusRingContrast(*view.preview(), view.preview()->parentWidget()), 3.0);
    }
    CurrentAppearance::instance().set(Appearance::light);
}

// Writes four pictures, two states in each of two appearances. Only saving them is checked; their
// look is for a person to judge.
TEST_F(DiagnosticsReportViewTest, DrawsBeforeAndAfterCopyingInBothAppearances) {
    for (const auto& [appearance, name] :
         {std::pair{Appearance::light, "light"}, std::pair{Appearance::dark, "dark"}}) {
        CurrentAppearance::instance().set(appearance);
        DiagnosticsReportView view(makeReview());
        view.show();
        save(view, "before-copy", name);
        view.copyButton()->click();
        save(view, "after-copy", name);
    }
}

} // namespace
