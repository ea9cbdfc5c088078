#include "shell/MainWindow.h"

#include "core/BetaGuidance.h"
#include "platform/gui/Appearance.h"
#include "window/ContentView.h"
#include "window/design/AccessibleWindow.h"
#include "window/design/WindowEdge.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QWindow>

#include <utility>

namespace tolvane {

namespace {

constexpr int resizeBorder = 6;

Qt::Edges edgesAt(const QPoint& position, const QSize& size) {
    Qt::Edges edges;
    if (position.x() < resizeBorder) edges |= Qt::LeftEdge;
    if (position.x() >= size.width() - resizeBorder) edges |= Qt::RightEdge;
    if (position.y() < resizeBorder) edges |= Qt::TopEdge;
    if (position.y() >= size.height() - resizeBorder) edges |= Qt::BottomEdge;
    return edges;
}

} // namespace

MainWindow::MainWindow(ContentView* content, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_content(content) {
    setObjectName(QStringLiteral("tolvane-main"));
    setWindowTitle(QStringLiteral("Tolvane"));
    AccessibleWindow::declareFrame(*this);
    setMinimumSize(minimumContentSize);
    resize(defaultSize);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    WindowEdge::attach(this);

    m_applicationMenu = new ApplicationMenu(BetaGuidance::shared(), this);
    m_translationMenu = new TranslationMenu(
        [this]() -> std::optional<TranslationCommands> {
            if (!isActiveWindow()) return std::nullopt;
            return m_content->translationCommands();
        },
        this);
    connect(content, &ContentView::commandsChanged, m_translationMenu, &TranslationMenu::refresh);
    connect(qApp, &QApplication::focusChanged, m_translationMenu, &TranslationMenu::refresh);
    connect(qApp, &QApplication::focusChanged, m_applicationMenu, &ApplicationMenu::refresh);

    // Not in the layout: where the desktop has no global menu the bar floats over the header, so
    // the window keeps its designed look until Alt brings the menus up.
    m_menuBar = new QMenuBar(this);
    m_menuBar->setPalette(StyledMenu::colours());
    connect(&CurrentAppearance::instance(), &CurrentAppearance::changed, m_menuBar,
            [this] { m_menuBar->setPalette(StyledMenu::colours()); });
    m_menuBar->addMenu(m_applicationMenu);
    m_menuBar->addMenu(m_translationMenu);
    m_menuBar->addMenu(m_applicationMenu->helpMenu());
    m_menuBar->hide();
    // The same actions on the window keep their shortcuts alive while the bar is hidden or exported.
    addActions(m_applicationMenu->actions());
    addActions(m_translationMenu->actions());
    connect(m_menuBar, &QMenuBar::triggered, this, [this] { setMenuBarRevealed(false); });

    qApp->installEventFilter(this);
}

void MainWindow::setMenuBarRevealed(bool revealed) {
    if (exportsMenus()) return;
    if (revealed) {
        if (!m_menuBar->isVisible()) m_focusBeforeMenus = focusWidget();
        placeMenuBar();
    } else if (m_menuBar->isVisible()) {
        // Hiding the bar while it holds the focus would hand the focus to the window's first control.
        QWidget* focused = focusWidget();
        const bool barHasFocus = !focused || focused == m_menuBar || m_menuBar->isAncestorOf(focused);
        if (barHasFocus && m_focusBeforeMenus && m_focusBeforeMenus->isVisible())
            m_focusBeforeMenus->setFocus(Qt::OtherFocusReason);
    }
    m_menuBar->setVisible(revealed);
}

void MainWindow::present() {
    showNormal();
    raise();
    activateWindow();
    m_content->focusSourceEditor();
}

bool MainWindow::opensFirstMenu(const QKeyEvent& key) const {
    const bool opens =
        key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter || key.key() == Qt::Key_Down;
    return opens && !(key.modifiers() & ~Qt::KeypadModifier) && isMenuBarRevealed() &&
           !m_menuBar->activeAction() && !m_menuBar->actions().isEmpty();
}

void MainWindow::placeMenuBar() {
    // In the header's free stretch, clear of the window buttons, the sidebar toggle and the star.
    const QRect band(m_content->mapTo(this, m_content->freeHeaderBand().topLeft()),
                     m_content->freeHeaderBand().size());
    const QSize wanted = m_menuBar->sizeHint();
    const int height = std::min(wanted.height(), band.height());
    m_menuBar->setGeometry(band.left(), band.top() + (band.height() - height) / 2,
                           std::min(wanted.width(), band.width()), height);
    m_menuBar->raise();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    const auto* widget = qobject_cast<QWidget*>(watched);
    const bool inThisWindow = widget && widget->window() == this && isActiveWindow();
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Return and Down after Alt belong to the menu bar, not to the window's Return shortcut.
        if (inThisWindow && opensFirstMenu(*static_cast<QKeyEvent*>(event))) {
            event->accept();
            return true;
        }
        break;
    case QEvent::KeyPress:
        if (inThisWindow) {
            const auto* key = static_cast<QKeyEvent*>(event);
            m_altTapped = key->key() == Qt::Key_Alt && !key->isAutoRepeat();
            // The bar keeps its title highlighted after its menu closes and would swallow this
            // Escape; with no menu open, Escape always puts the bar away.
            const bool menuOpen = m_menuBar->activeAction() && watched != m_menuBar;
            if (key->key() == Qt::Key_Escape && isMenuBarRevealed() && !menuOpen) setMenuBarRevealed(false);
            // As in other applications, Return or Down after Alt opens the first menu.
            if (opensFirstMenu(*key)) {
                for (QAction* title : m_menuBar->actions()) {
                    if (!title->isEnabled() || !title->isVisible()) continue;
                    m_menuBar->setActiveAction(title);
                    break;
                }
                return true;
            }
        }
        break;
    case QEvent::KeyRelease:
        if (inThisWindow && m_altTapped && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Alt) {
            m_altTapped = false;
            setMenuBarRevealed(!isMenuBarRevealed());
        }
        break;
    case QEvent::MouseButtonPress:
        m_altTapped = false;
        if (inThisWindow && isMenuBarRevealed() && widget != m_menuBar && !m_menuBar->isAncestorOf(widget))
            setMenuBarRevealed(false);
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !windowHandle()) return QWidget::mousePressEvent(event);
    m_pressPosition = event->position().toPoint();
    event->accept();
}

// The move starts on the drag, not on the press: a window manager that takes the request after a
// quick click has already ended keeps the window glued to the pointer until the next click.
void MainWindow::mouseMoveEvent(QMouseEvent* event) {
    if (!m_pressPosition || !(event->buttons() & Qt::LeftButton) || !windowHandle())
        return QWidget::mouseMoveEvent(event);
    if ((event->position().toPoint() - *m_pressPosition).manhattanLength() <
        QApplication::startDragDistance())
        return;
    const Qt::Edges edges = edgesAt(*std::exchange(m_pressPosition, std::nullopt), size());
    if (edges ? windowHandle()->startSystemResize(edges) : windowHandle()->startSystemMove()) event->accept();
}

void MainWindow::mouseReleaseEvent(QMouseEvent* event) {
    m_pressPosition.reset();
    QWidget::mouseReleaseEvent(event);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (isMenuBarRevealed()) placeMenuBar();
}

void MainWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (!event->spontaneous() && !isMinimized()) m_closedAt = pos();
}

void MainWindow::showEvent(QShowEvent* event) {
    if (!event->spontaneous() && m_closedAt) move(*std::exchange(m_closedAt, std::nullopt));
    QWidget::showEvent(event);
}

void MainWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange) {
        if (!isActiveWindow()) setMenuBarRevealed(false);
        m_translationMenu->refresh();
        m_applicationMenu->refresh();
    }
}

} // namespace tolvane
