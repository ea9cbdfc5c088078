/*
 * Tests how the presenter creates, reuses, places and hides the guide's window. A factory supplies
 * a plain widget with one line edit as the page, which keeps the tests free of the real pages'
 * content. Showing a page goes from the guidance object to the presenter, and the results are read
 * from the window and from the defaults file. The window is made once and kept: a later showing
 * swaps its content, and it is centred again only when it had been hidden.
 */
#include "onboarding/GuidanceWindow.h"

#include "support/TestSupport.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace tolvane;

namespace {

class GuidanceWindowTest : public ::testing::Test {
protected:
    GuidanceWindowTest() {
        presenter.makeContent = [this](GuidancePage page) -> QWidget* {
            // Notes whether the window was already there when a page was asked for, which gives
            // the order of building page and window.
            windowExistedAtFactory.append(presenter.window() != nullptr);
            auto* page_ = new QWidget;
            auto* field = new QLineEdit(page_); // a control that must not be handed the focus
            field->setObjectName(QStringLiteral("page %1").arg(int(page)));
            return page_;
        };
        presenter.install();
    }
    // Deletes the window before the presenter and guidance members are destroyed.
    ~GuidanceWindowTest() override { delete presenter.window(); }

    // Works out the expected corner with QRect's integer arithmetic. On an available area of 1920
    // × 1080 at the origin the centre is (959, 539), and a frame of 640 × 440 moved there starts
    // at (640, 320).
    QPoint centredOrigin() const {
        QRect frame(QPoint(), GuidanceWindow::fixedSize);
        frame.moveCenter(QGuiApplication::primaryScreen()->availableGeometry().center());
        return frame.topLeft();
    }
    // Opens the file through a second UserDefaults, so the answer is what was written to disk and
    // not what the first object holds in memory. A missing value reads as -1.
    qint64 storedRevision() const {
        return UserDefaults(defaults.filePath()).value<qint64>(BetaGuidance::seenRevisionKey).value_or(-1);
    }

    // The directory comes first, so it exists before the defaults file is named and is removed
    // after its users are gone.
    QTemporaryDir directory;
    UserDefaults defaults{directory.filePath("defaults.json")};
    BetaGuidance guidance{defaults};
    GuidanceWindowPresenter presenter{guidance};
    QList<bool> windowExistedAtFactory;
};

// No factory is set here, so show() has to report failure, make no window and leave the revision
// unrecorded: the guide has not been seen.
TEST(GuidanceWindowPresenterTest, WithoutPagesTheGuideCannotOpen) {
    QTemporaryDir directory;
    UserDefaults defaults(directory.filePath("defaults.json"));
    BetaGuidance guidance(defaults);
    GuidanceWindowPresenter presenter(guidance);
    presenter.install();
    guidance.presentAutomaticallyIfNeeded();
    EXPECT_FALSE(guidance.show(GuidancePage::getStarted));
    EXPECT_EQ(presenter.window(), nullptr);
    EXPECT_FALSE(defaults.contains(BetaGuidance::seenRevisionKey));
}

TEST_F(GuidanceWindowTest, TheFirstShowingMakesACentredWindowTitledForThePage) {
    ASSERT_TRUE(guidance.show(GuidancePage::getStarted));
    GuidanceWindow* window = presenter.window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(windowExistedAtFactory, QList<bool>{false}); // the page is built before the window
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->size(), QSize(640, 440));
    EXPECT_EQ(window->pos(), centredOrigin());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Get started with Tolvane"));
    // No control of the page is picked for the user: the page decides where its focus starts.
    EXPECT_EQ(qobject_cast<QLineEdit*>(window->focusWidget()), nullptr);
    // The revision is written out as 4 here and in the language help test, so both must change
    // along with BetaGuidance::currentRevision.
    EXPECT_EQ(storedRevision(), 4);
}

TEST_F(GuidanceWindowTest, ShowingAgainReplacesThePageInPlaceAndAfterHidingCentresAgain) {
    guidance.show(GuidancePage::getStarted);
    GuidanceWindow* window = presenter.window();
    // The QPointer turns null when the page is destroyed, so it can be checked after the page is
    // gone.
    QPointer<QWidget> firstPage = window->content();
    // Moves the window off its centre, so that the next showing can prove it keeps the place.
    window->move(40, 30);

    guidance.show(GuidancePage::whatsNew);
    // Runs the pending deferred deletions now: without a running event loop the replaced page
    // would still exist at the checks below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(presenter.window(), window);
    EXPECT_EQ(window->pos(), QPoint(40, 30));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("What's new in Tolvane"));
    EXPECT_TRUE(firstPage.isNull());
    // The factory puts one line edit in a page, so a second one would mean the old page is still
    // in the window.
    EXPECT_EQ(window->findChildren<QLineEdit*>().size(), 1);

    // The window is hidden while it stands at (40, 30), so the centred position afterwards comes
    // from the new showing.
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    guidance.show(GuidancePage::languages);
    EXPECT_EQ(presenter.window(), window);
    EXPECT_EQ(window->pos(), centredOrigin());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Translation languages"));
}

TEST_F(GuidanceWindowTest, TheLanguageHelpRecordsNothingUntilTheUserMovesOnToTheGuide) {
    guidance.show(GuidancePage::languages);
    EXPECT_EQ(storedRevision(), -1);
    presenter.markGetStartedSeen();
    EXPECT_EQ(presenter.window()->windowTitle(), QStringLiteral("Get started with Tolvane"));
    EXPECT_EQ(storedRevision(), 4);
}

TEST_F(GuidanceWindowTest, ClosingOnlyHidesTheWindowForTheNextShowing) {
    guidance.show(GuidancePage::getStarted);
    GuidanceWindow* window = presenter.window();
    window->close();
    EXPECT_FALSE(presenter.isVisible());
    guidance.show(GuidancePage::getStarted);
    // The same address shows that closing did not delete the window.
    EXPECT_EQ(presenter.window(), window);
    EXPECT_TRUE(presenter.isVisible());
}

} // namespace
