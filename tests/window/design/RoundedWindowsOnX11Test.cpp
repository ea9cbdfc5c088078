// The floating rounded windows and the edge of frameless windows on a real X server, with no
// compositing manager and with xcompmgr started and stopped while the test runs. Judged by the
// pixels the screen really shows, read back from the root window.
#include "platform/gui/Compositing.h"
#include "support/TestSupport.h"
#include "window/design/CopyConfirmation.h"
#include "window/design/TolvanePalette.h"
#include "window/design/TolvaneTooltip.h"
#include "window/design/WindowEdge.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace tolvane;

namespace {

using Token = TolvanePalette::Token;

// What a screen shows in `rect` (global coordinates).
QImage screenPixels(const QRect& rect) {
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, rect.x(), rect.y(), rect.width(), rect.height())
        .toImage();
}

int nearBlackPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.red() < 40 && pixel.green() < 40 && pixel.blue() < 40) ++count;
        }
    }
    return count;
}

bool near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3 &&
           std::abs(a.blue() - b.blue()) <= 3;
}

// A spot of the screen that no window covers.
constexpr QPoint bareRoot(50, 700);

// A plain window of the design's window colour under everything the test shows, as the main
// window would be: the root window of a bare X server is black itself.
std::unique_ptr<QWidget> backdrop() {
    auto window = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
    QPalette palette;
    palette.setColor(QPalette::Window, TolvanePalette::color(Token::window));
    window->setPalette(palette);
    window->setAutoFillBackground(true);
    window->setGeometry(100, 100, 700, 500);
    window->show();
    return window;
}

class RoundedWindowsOnX11Test : public ::testing::Test {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            GTEST_SKIP() << "needs an X server; runs as e2e.rounded_windows";
        m_backdrop = backdrop();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_backdrop.get()));
        ASSERT_TRUE(test::waitUntil([&] {
            return near(screenPixels(QRect(400, 400, 1, 1)).pixelColor(0, 0),
                        TolvanePalette::color(Token::window));
        }));
    }

    void TearDown() override {
        if (m_compositor.state() != QProcess::NotRunning) stopCompositor();
    }

    // xcompmgr with shadows (-c), or plain, drawing none.
    void startCompositor(const QStringList& options = {QStringLiteral("-c")}) {
        m_compositor.start(QStringLiteral("xcompmgr"), options);
        ASSERT_TRUE(m_compositor.waitForStarted());
        ASSERT_TRUE(test::waitUntil([] { return Compositing::instance().isActive(); }));
        // xcompmgr takes the compositing selection before it redirects the windows and paints: a
        // window shown in between reaches the screen uncomposited and is then taken over as it
        // stands, black where it is transparent. Its first painting turns the bare root grey.
        ASSERT_TRUE(test::waitUntil([] {
            return near(screenPixels(QRect(bareRoot, QSize(1, 1))).pixelColor(0, 0), QColor(0x80, 0x80, 0x80));
        }));
    }
    void stopCompositor() {
        m_compositor.terminate();
        m_compositor.waitForFinished();
        ASSERT_TRUE(test::waitUntil([] { return !Compositing::instance().isActive(); }));
    }

    // Shows `window` and gives the screen's pixels under it once `sample`, a spot of the window
    // whose colour the backdrop does not have, shows `colour`. Until then the screen may still show
    // the backdrop there, or (under a compositor) the window's unpainted, black pixels.
    QImage shown(QWidget* window, const QColor& colour, QPoint sample, const QString& picture) {
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        const QRect frame = window->frameGeometry();
        EXPECT_TRUE(test::waitUntil([&] {
            return near(screenPixels(QRect(frame.topLeft() + sample, QSize(1, 1))).pixelColor(0, 0), colour);
        }));
        const QImage image = screenPixels(frame);
        image.save(test::outputDirectory() + QStringLiteral("/%1.png").arg(picture));
        return image;
    }

    void expectNoBlackBoxes(const QString& suffix) {
        CopyConfirmationToast toast(QStringLiteral("Translation copied"));
        toast.move(300, 300);
        const QImage toastPixels =
            // 6 px of room for the shadow, then the plate's 13 px of padding before the checkmark.
            shown(&toast, TolvanePalette::color(Token::panel), QPoint(6 + 5, toast.height() / 2),
                  "rounded-toast-" + suffix);
        EXPECT_EQ(nearBlackPixels(toastPixels), 0) << suffix.toStdString();

        TolvaneTooltip tooltip(QStringLiteral("Swap languages"),
                               {QStringLiteral("Ctrl"), QStringLiteral("S")});
        tooltip.move(300, 400);
        // The plate has the backdrop's colour: the last key cap, above its letter, tells them apart.
        const QImage tooltipPixels =
            shown(&tooltip, TolvanePalette::color(Token::panel),
                  QPoint(tooltip.width() - 11, tooltip.height() / 2 - 6), "rounded-tooltip-" + suffix);
        EXPECT_EQ(nearBlackPixels(tooltipPixels), 0) << suffix.toStdString();
        // Each corner shows the window behind, not a box.
        for (const QPoint corner :
             {QPoint(0, 0), QPoint(tooltipPixels.width() - 1, 0), QPoint(0, tooltipPixels.height() - 1),
              QPoint(tooltipPixels.width() - 1, tooltipPixels.height() - 1)})
            EXPECT_TRUE(near(tooltipPixels.pixelColor(corner), TolvanePalette::color(Token::window)))
                << suffix.toStdString() << " corner " << corner.x() << "," << corner.y();
    }

    QProcess m_compositor;
    std::unique_ptr<QWidget> m_backdrop;
};

// A frameless window of the same colour as the backdrop, laid out like the Quick Panel, with a
// spot of the accent colour inside by which the test tells the window on screen from the backdrop.
struct FramelessWindow {
    static constexpr QPoint spot{60, 60};
    QWidget window{nullptr, Qt::Tool | Qt::FramelessWindowHint};
    QWidget* content = new QWidget;
    FramelessWindow() {
        QPalette palette;
        palette.setColor(QPalette::Window, TolvanePalette::color(Token::window));
        window.setPalette(palette);
        content->setAutoFillBackground(true);
        auto* marker = new QWidget(content);
        QPalette accent;
        accent.setColor(QPalette::Window, TolvanePalette::color(Token::accent));
        marker->setPalette(accent);
        marker->setAutoFillBackground(true);
        marker->setGeometry(QRect(spot - QPoint(4, 4), QSize(8, 8)));
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(content);
        WindowEdge::attach(&window);
        window.setGeometry(200, 150, 240, 120);
    }
};

TEST_F(RoundedWindowsOnX11Test, WithoutACompositorTheRoundedWindowsAreCutToTheirShape) {
    ASSERT_FALSE(Compositing::instance().isActive()) << "the rig runs no compositing manager";
    expectNoBlackBoxes(QStringLiteral("no-compositor"));
}

TEST_F(RoundedWindowsOnX11Test, UnderACompositorTheRoundedWindowsShowWhatLiesBehind) {
    startCompositor();
    expectNoBlackBoxes(QStringLiteral("xcompmgr"));
}

// Only a compositor may draw a shadow, and plain xcompmgr draws none: the edge stays whatever
// draws the desktop, and follows a compositor starting and stopping under the window.
TEST_F(RoundedWindowsOnX11Test, AFramelessWindowHasAVisibleEdgeWithAndWithoutACompositor) {
    FramelessWindow frameless;
    const QColor background = TolvanePalette::color(Token::window);
    const QColor accent = TolvanePalette::color(Token::accent);
    const auto expectEdge = [&](const QString& desktop) {
        // Gone from the screen first: a compositor may still show the last frame for a moment,
        // and the spot seen next must be the window shown anew.
        const QRect spot(frameless.window.frameGeometry().topLeft() + FramelessWindow::spot, QSize(1, 1));
        frameless.window.hide();
        EXPECT_TRUE(test::waitUntil([&] { return !near(screenPixels(spot).pixelColor(0, 0), accent); }))
            << desktop.toStdString();
        const QImage pixels =
            shown(&frameless.window, accent, FramelessWindow::spot, "frameless-edge-" + desktop);
        for (const QPoint edge : {QPoint(0, 60), QPoint(120, 0), QPoint(pixels.width() - 1, 60),
                                  QPoint(120, pixels.height() - 1)})
            EXPECT_FALSE(near(pixels.pixelColor(edge), background))
                << desktop.toStdString() << " at " << edge.x() << "," << edge.y();
        EXPECT_TRUE(near(pixels.pixelColor(1, 60), background)) << desktop.toStdString();
        const QRect inside = frameless.window.rect().adjusted(WindowEdge::width, WindowEdge::width,
                                                              -WindowEdge::width, -WindowEdge::width);
        EXPECT_EQ(frameless.content->geometry(), inside) << desktop.toStdString();
    };
    expectEdge(QStringLiteral("no-compositor"));
    startCompositor({});
    expectEdge(QStringLiteral("plain-xcompmgr"));
    stopCompositor();
    startCompositor();
    expectEdge(QStringLiteral("xcompmgr-shadows"));
    stopCompositor();
    expectEdge(QStringLiteral("compositor-stopped"));
}

} // namespace
