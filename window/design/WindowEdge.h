#pragma once

#include <QObject>

class QWidget;

namespace tolvane {

// A frameless window has no frame from the window manager, and a shadow only from a compositing
// manager that draws one (xcompmgr without -c, or none at all, draws none): without an edge it
// melts into a window of the same colour behind it. This draws a 1 px edge around it, inside its
// content margins, whatever draws the desktop.
class WindowEdge final : public QObject {
    Q_OBJECT
public:
    // Call once `window` has the layout whose margins this sets.
    static void attach(QWidget* window);

    static constexpr int width = 1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit WindowEdge(QWidget* window);

    QWidget* m_window;
};

} // namespace tolvane
