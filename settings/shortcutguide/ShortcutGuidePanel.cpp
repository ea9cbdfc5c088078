#include "settings/shortcutguide/ShortcutGuidePanel.h"

#include "platform/gui/DesktopWindows.h"
#include "settings/shortcutguide/ShortcutGuideView.h"
#include "window/design/AccessibleWindow.h"
#include "window/design/RoundedWindowShape.h"

#include <QKeyEvent>
#include <QVBoxLayout>
#include <QWindow>

namespace tolvane {

ShortcutGuidePanel::ShortcutGuidePanel()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setWindowTitle(QStringLiteral("Set a shortcut for Translate and Replace"));
    AccessibleWindow::declareDialog(*this);
    setAttribute(Qt::WA_TranslucentBackground);
    // The panel itself holds the focus when shown, so no control is picked for the user.
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    new RoundedWindowShape(this, ShortcutGuideView::radius, TolvanePalette::Token::window);
}

void ShortcutGuidePanel::setContent(QWidget* content) {
    const QPoint topLeft = pos();
    if (m_content) {
        // Out of the layout at once, so the size below is the new card's alone.
        layout()->removeWidget(m_content);
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = content;
    layout()->addWidget(content);
    // Shown before the panel takes its size: a layout leaves out a hidden widget, and a window
    // sized to nothing is unmapped until its content shows, losing the keyboard on the way.
    content->show();
    adjustSize();
    move(topLeft);
}

void ShortcutGuidePanel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        if (dismiss) dismiss();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ShortcutGuidePanel::mousePressEvent(QMouseEvent* event) {
    // A press on the card's background, not on a button, moves the panel.
    if (event->button() == Qt::LeftButton && windowHandle() && windowHandle()->startSystemMove()) return;
    QWidget::mousePressEvent(event);
}

void ShortcutGuidePanel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    DesktopWindows::showOnAllDesktops(windowHandle());
}

} // namespace tolvane
