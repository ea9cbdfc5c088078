/*
 * Records the first wake and resumes a suspended coroutine from the event loop; later wakes do
 * nothing.
 */
#include "platform/Wakeup.h"

#include <QCoreApplication>
#include <QTimer>

namespace tolvane {

void Wakeup::wake() {
    if (m_woken) return;
    m_woken = true;
    if (auto handle = std::exchange(m_handle, nullptr))
        QTimer::singleShot(0, QCoreApplication::instance(), [handle] { handle.resume(); });
}

} // namespace tolvane
