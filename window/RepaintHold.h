#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

class QWidget;

namespace tolvane {

// Keeps a window from painting until the next turn of the event loop, for a change whose own pass
// is long enough without its repaint.
class RepaintHold final : public QObject {
    Q_OBJECT
public:
    explicit RepaintHold(QObject* parent = nullptr);
    ~RepaintHold() override;

    // Holds `window`'s repaint until the next turn; nothing more while a hold is on.
    void holdForATurn(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void release();

    QPointer<QWidget> m_window;
    QTimer m_release;
};

} // namespace tolvane
