#pragma once

#include "shell/DockPresence.h"

#include <QObject>

namespace tolvane {

// The taskbar presence of the application's counting windows: under `accessory` each of them skips
// the taskbar and the pager, also those shown later, since the window manager drops the state of a
// window that is hidden.
class TaskbarPolicy : public QObject {
    Q_OBJECT
public:
    explicit TaskbarPolicy(QObject* parent = nullptr);

    ActivationPolicy policy() const { return m_policy; }
    void setPolicy(ActivationPolicy policy);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ActivationPolicy m_policy = ActivationPolicy::regular;
};

} // namespace tolvane
