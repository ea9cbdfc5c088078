#pragma once

#include <QPoint>
#include <QWidget>

#include <functional>
#include <optional>

namespace tolvane {

class ContentView;

// The Quick Panel's window: a frameless tool window of a fixed size that stays above other
// windows, on every desktop, and moves when dragged by any spot that no control takes. It is
// never destroyed; closing it (by the window manager, Escape or its close button) only asks its
// owner to put it away.
class QuickPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize fixedSize{480, 350};

    // `closeRequested` runs instead of closing; the owner decides what closing means.
    QuickPanel(ContentView* content, std::function<void()> closeRequested);

    ContentView* content() const { return m_content; }

signals:
    // The panel came on screen; sent after its content was shown.
    void shown();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    ContentView* m_content;
    std::function<void()> m_closeRequested;
    std::optional<QPoint> m_pressPosition;
};

} // namespace tolvane
