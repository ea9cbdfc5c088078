#pragma once

#include <QObject>

class QWidget;

namespace tolvane {

// A frameless window has no frame from the window manager and, without a compositing manager, no
// shadow either: it melts into a window of the same colour behind it. While nothing composites,
// this draws a 1 px edge around it, inside its content margins, and follows a compositor that
// starts or stops later.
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
    void apply();

    QWidget* m_window;
};

} // namespace tolvane
