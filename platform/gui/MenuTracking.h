#pragma once

#include <QObject>

namespace tolvane {

// Tells when any menu of the application opens (a pop-up, a context menu or one of the menu bar),
// so that floating helpers such as tooltips can step aside.
class MenuTracking final : public QObject {
    Q_OBJECT
public:
    static MenuTracking& instance();

signals:
    void menuDidBeginTracking();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MenuTracking();
};

} // namespace tolvane
