#include "shell/QuickPanel.h"

#include "platform/gui/DesktopWindows.h"
#include "window/ContentView.h"
#include "window/NativeWindowControls.h"
#include "window/design/AccessibleWindow.h"
#include "window/design/WindowEdge.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QWindow>

#include <utility>

namespace tolvane {

QuickPanel::QuickPanel(ContentView* content, std::function<void()> closeRequested)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_content(content),
      m_closeRequested(std::move(closeRequested)) {
    setObjectName(QStringLiteral("tolvane-quick-panel"));
    setWindowTitle(QStringLiteral("Tolvane"));
    // Told apart from the main window by screen readers; the window manager keeps the plain title.
    setAccessibleName(QStringLiteral("Tolvane Quick Panel"));
    AccessibleWindow::declareDialog(*this);
    setFixedSize(fixedSize);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    WindowEdge::attach(this);
    // The panel has a fixed size and lives on every desktop: of its window buttons only the
    // close button means anything.
    content->windowControls()->minimizeButton()->hide();
    content->windowControls()->maximizeButton()->hide();
}

void QuickPanel::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (m_closeRequested) m_closeRequested();
}

void QuickPanel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous()) return;
    DesktopWindows::showOnAllDesktops(windowHandle());
    emit shown();
}

void QuickPanel::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !windowHandle()) return QWidget::mousePressEvent(event);
    m_pressPosition = event->position().toPoint();
    event->accept();
}

// The move starts on the drag, not on the press: a window manager that takes the request after a
// quick click has already ended keeps the window glued to the pointer until the next click.
void QuickPanel::mouseMoveEvent(QMouseEvent* event) {
    if (!m_pressPosition || !(event->buttons() & Qt::LeftButton)) return QWidget::mouseMoveEvent(event);
    if ((event->position().toPoint() - *m_pressPosition).manhattanLength() < QApplication::startDragDistance())
        return;
    m_pressPosition.reset();
    windowHandle()->startSystemMove();
}

void QuickPanel::mouseReleaseEvent(QMouseEvent* event) {
    m_pressPosition.reset();
    QWidget::mouseReleaseEvent(event);
}

} // namespace tolvane
