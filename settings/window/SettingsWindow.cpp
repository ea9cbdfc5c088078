/*
 * Wraps a content widget in a frameless top-level window and keeps the window's geometry in the
 * user defaults as four numbers. While the window is visible, moves and resizes restart one
 * single-shot timer whose timeout writes the geometry; closing writes it at once. All writing
 * depends on m_savesFrame, which forgetFrame() turns off for good. The content can be taken out
 * again and so outlive the window.
 */
#include "settings/window/SettingsWindow.h"

#include "platform/UserDefaults.h"
#include "window/design/WindowEdge.h"

#include "window/design/AccessibleWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWindow>

namespace tolvane {

const QString SettingsWindow::frameKey = QStringLiteral("TolvaneSettings");

namespace {
// A drag writes the frame once it has come to rest, not on every step.
constexpr int saveDelayMs = 400;
} // namespace

SettingsWindow::SettingsWindow(QWidget* content, UserDefaults& defaults)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), m_content(content), m_defaults(defaults) {
    setWindowTitle(QStringLiteral("Settings"));
    AccessibleWindow::declareFrame(*this);
    setObjectName(QStringLiteral("tolvane-settings"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The layout holds the window at its size hint, so the window changes size when the content
    // does.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    content->setParent(this);
    layout->addWidget(content);
    content->show();
    WindowEdge::attach(this);
    m_saveSoon.setSingleShot(true);
    m_saveSoon.setInterval(saveDelayMs);
    connect(&m_saveSoon, &QTimer::timeout, this, &SettingsWindow::saveFrame);
}

QWidget* SettingsWindow::takeContent() {
    QWidget* content = m_content;
    m_content = nullptr;
    if (content) {
        layout()->removeWidget(content);
        // Without a parent the content is no longer deleted along with this window, and the caller
        // has to give it a new owner. A second call finds m_content null and returns null.
        content->setParent(nullptr);
    }
    return content;
}

std::optional<QRect> SettingsWindow::savedFrame(const UserDefaults& defaults) {
    const auto text = defaults.value<QString>(frameKey);
    if (!text) return std::nullopt;
    const QStringList parts = text->split(QLatin1Char(' '));
    if (parts.size() != 4) return std::nullopt;
    int numbers[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        numbers[i] = parts[i].toInt(&ok);
        if (!ok) return std::nullopt;
    }
    // "-1200 40 640 480" passes, as a position may be negative on a screen left of the primary
    // one; "10 40 0 480" is refused for its zero width.
    if (numbers[2] <= 0 || numbers[3] <= 0) return std::nullopt;
    return QRect(numbers[0], numbers[1], numbers[2], numbers[3]);
}

void SettingsWindow::forgetFrame() {
    m_savesFrame = false;
    m_saveSoon.stop();
}

void SettingsWindow::saveFrame() {
    if (!m_savesFrame || !isVisible()) return;
    const QRect frame = geometry();
    // The frame is a convenience: a write that fails leaves the old one, and nothing else is lost.
    m_defaults.set(frameKey, QStringLiteral("%1 %2 %3 %4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height()));
}

bool SettingsWindow::closesWindow(int key, Qt::KeyboardModifiers modifiers) {
    // Other modifier bits, such as the keypad one, are masked out so that they cannot spoil the
    // comparison.
    const Qt::KeyboardModifiers relevant =
        modifiers & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
    if (key == Qt::Key_Escape) return relevant == Qt::NoModifier;
    return key == Qt::Key_W && relevant == Qt::ControlModifier;
}

void SettingsWindow::keyPressEvent(QKeyEvent* event) {
    if (closesWindow(event->key(), event->modifiers())) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SettingsWindow::mousePressEvent(QMouseEvent* event) {
    // Presses that no control took land here: the window moves by its background.
    if (event->button() == Qt::LeftButton && windowHandle()) {
        windowHandle()->startSystemMove();
        return;
    }
    QWidget::mousePressEvent(event);
}

void SettingsWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // start() on a running timer begins the wait anew: moves at 0 and 300 ms give one write, at
    // 700 ms.
    if (m_savesFrame && isVisible()) m_saveSoon.start();
}

void SettingsWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_savesFrame && isVisible()) m_saveSoon.start();
}

void SettingsWindow::closeEvent(QCloseEvent* event) {
    // This has to come while the window is still visible, because saveFrame() writes nothing for a
    // hidden one.
    saveFrame();
    m_saveSoon.stop();
    if (willClose) willClose();
    QWidget::closeEvent(event);
    event->accept();
}

} // namespace tolvane
