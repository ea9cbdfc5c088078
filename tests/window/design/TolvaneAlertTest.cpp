#include "window/design/TolvaneAlert.h"
#include "support/TestSupport.h"
#include "window/design/ReturnPressesButtons.h"
#include "window/design/TolvaneActionButton.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// Return in an alert presses the alert's own button, never the button that opened it, and the
// window that opened it gets the keyboard back.
TEST(TolvaneAlertTest, ReturnPressesTheAlertsButtonAndHandsTheKeyboardBack) {
    ReturnPressesButtons::install();
    QWidget opener;
    auto* layout = new QVBoxLayout(&opener);
    auto* open = new TolvaneActionButton(QStringLiteral("Open Package Manager"), false, &opener);
    layout->addWidget(open);
    int opened = 0;
    QPointer<TolvaneAlert> alert;
    QObject::connect(open, &QAbstractButton::clicked, [&] {
        ++opened;
        alert = TolvaneAlert::present(QStringLiteral("Open your package manager manually"), QString(), open);
    });
    opener.show();
    opener.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&opener));
    open->setFocus(Qt::TabFocusReason);

    // Keys go to the active window, as the window system delivers them.
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Return);
    ASSERT_TRUE(alert);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == alert->okButton(); }));

    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Return);
    test::drainEvents();
    EXPECT_FALSE(alert && alert->isVisible());
    EXPECT_EQ(opened, 1) << "the alert's Return pressed the button behind it";
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == open; }));
}

} // namespace
} // namespace tolvane
