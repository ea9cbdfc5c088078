/*
 * Shows guidance pages in one reusable top-level window. install puts present into the guidance
 * controller's presentPage hook; from then on a request for a page builds its content, creates the
 * window if there is none, swaps the content in and brings the window forward. Escape travels the
 * other way, through dismissGuidance to the presenter's dismiss, which hides the window and leaves
 * its content in place. makeContent has to be set before install is called.
 */
#include "onboarding/GuidanceWindow.h"

#include "platform/gui/DesktopWindows.h"
#include "window/design/AccessibleWindow.h"
#include "window/design/TolvanePalette.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

#include <utility>

namespace tolvane {

GuidanceWindow::GuidanceWindow()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setFixedSize(fixedSize);
    AccessibleWindow::declareDialog(*this);
    // Closing this window as the last visible one must not end the application.
    setAttribute(Qt::WA_QuitOnClose, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // paintEvent looks the colour up at each paint, so a repaint is all a change of appearance
    // needs.
    connect(&CurrentAppearance::instance(), &CurrentAppearance::changed, this, qOverload<>(&QWidget::update));
}

QString GuidanceWindow::title(GuidancePage page) {
    switch (page) {
    case GuidancePage::getStarted: return QStringLiteral("Get started with Tolvane");
    case GuidancePage::languages: return QStringLiteral("Translation languages");
    case GuidancePage::whatsNew: return QStringLiteral("What's new in Tolvane");
    }
    return {};
}

void GuidanceWindow::setContent(QWidget* content) {
    if (m_content) {
        // The old page is hidden at once but deleted only when control returns to the event loop,
        // so a page may be replaced from a signal of one of its own widgets. The new content must
        // be a different widget from the current one, which is scheduled for deletion here.
        layout()->removeWidget(m_content);
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = content;
    if (content) layout()->addWidget(content);
}

void GuidanceWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Escape is consumed even when no callback is set.
        if (dismissGuidance) dismissGuidance();
        return;
    }
    QWidget::keyPressEvent(event);
}

void GuidanceWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), TolvanePalette::color(TolvanePalette::Token::window));
}

GuidanceWindowPresenter::GuidanceWindowPresenter(BetaGuidance& guidance)
    : activate([](QWidget* window) {
          window->activateWindow();
          DesktopWindows::activate(static_cast<quint32>(window->winId()));
      }),
      m_guidance(guidance) {}

GuidanceWindowPresenter& GuidanceWindowPresenter::shared() {
    static GuidanceWindowPresenter presenter(BetaGuidance::shared());
    return presenter;
}

void GuidanceWindowPresenter::install() {
    if (!makeContent) return;
    // The hook holds this presenter by address and reads makeContent at each call, so the
    // presenter must outlive the controller's use of it.
    m_guidance.presentPage = [this](GuidancePage page) { present(page); };
}

void GuidanceWindowPresenter::present(GuidancePage page) {
    QWidget* content = makeContent(page);
    if (!m_window) {
        m_window = new GuidanceWindow;
        m_window->dismissGuidance = [this] { dismiss(); };
    }
    m_window->setWindowTitle(GuidanceWindow::title(page));
    m_window->setContent(content);
    // A window already on screen keeps the place the user gave it. For a hidden one, with an
    // available area of 1920 × 1040 at the origin, the 640 × 440 frame lands at (640, 300).
    if (!m_window->isVisible()) {
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect frame(QPoint(), GuidanceWindow::fixedSize);
            frame.moveCenter(screen->availableGeometry().center());
            m_window->move(frame.topLeft());
        }
    }
    m_window->show();
    m_window->raise();
    activate(m_window);
}

void GuidanceWindowPresenter::destroyWindow() {
    // The pointer is cleared before the delete runs, so isVisible and dismiss see no window
    // meanwhile, and a later present makes a new one. With no window this does nothing.
    delete std::exchange(m_window, nullptr);
}

void GuidanceWindowPresenter::dismiss() {
    if (m_window) m_window->hide();
}

void GuidanceWindowPresenter::markGetStartedSeen() {
    if (m_window) m_window->setWindowTitle(GuidanceWindow::title(GuidancePage::getStarted));
    m_guidance.markGetStartedSeen();
}

} // namespace tolvane
