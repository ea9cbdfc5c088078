#pragma once

#include "shell/ApplicationMenu.h"
#include "shell/TranslationMenu.h"

#include <QMenuBar>
#include <QPointer>
#include <QWidget>

#include <optional>

class QKeyEvent;

namespace tolvane {

class ContentView;

// The main window: frameless, so that the translation view's header can hold the window buttons,
// and moved or resized from any spot that no control takes. Its menus go to the desktop's global
// menu where one exists; elsewhere a menu bar appears over the header while Alt is tapped. The
// menus' shortcuts work either way.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize defaultSize{728, 366};
    static constexpr QSize minimumContentSize{640, 320};

    explicit MainWindow(ContentView* content, QWidget* parent = nullptr);

    ContentView* content() const { return m_content; }
    QMenuBar* menuBar() const { return m_menuBar; }
    ApplicationMenu* applicationMenu() const { return m_applicationMenu; }
    TranslationMenu* translationMenu() const { return m_translationMenu; }

    // True when the menus live in the desktop's global menu rather than in the window.
    bool exportsMenus() const { return m_menuBar->isNativeMenuBar(); }
    bool isMenuBarRevealed() const { return m_menuBar->isVisible(); }
    void setMenuBarRevealed(bool revealed);
    // Brings the window forward with the source editor focused, ready for typing or pasting.
    void present();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void placeMenuBar();
    bool opensFirstMenu(const QKeyEvent& key) const;
    ContentView* m_content;
    QMenuBar* m_menuBar;
    ApplicationMenu* m_applicationMenu;
    TranslationMenu* m_translationMenu;
    bool m_altTapped = false;
    // The control that had the focus when the menu bar came up gets it back when the bar goes.
    QPointer<QWidget> m_focusBeforeMenus;
    // Where a press on a free spot began; the window moves or resizes only once it is dragged.
    std::optional<QPoint> m_pressPosition;
    // Where the window stood when it was closed: a window shown again without a position of its
    // own is placed anew by the window manager.
    std::optional<QPoint> m_closedAt;
};

} // namespace tolvane
