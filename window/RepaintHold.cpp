#include "window/RepaintHold.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <utility>

namespace tolvane {

RepaintHold::RepaintHold(QObject* parent) : QObject(parent) {
    // A timer rather than a posted call: a call posted during a key runs in the key's own pass.
    m_release.setSingleShot(true);
    m_release.setInterval(0);
    connect(&m_release, &QTimer::timeout, this, &RepaintHold::release);
}

RepaintHold::~RepaintHold() {
    release();
}

void RepaintHold::holdForATurn(QWidget& window) {
    if (m_window) return;
    m_window = &window;
    window.installEventFilter(this);
    m_release.start();
}

void RepaintHold::release() {
    QWidget* const held = std::exchange(m_window, nullptr);
    if (!held) return;
    held->removeEventFilter(this);
    // Qt asks a window for its repaint once until it has painted: the request held back is asked
    // again, or the window would paint nothing more.
    QCoreApplication::postEvent(held, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
}

bool RepaintHold::eventFilter(QObject* watched, QEvent* event) {
    return watched == m_window && event->type() == QEvent::UpdateRequest;
}

} // namespace tolvane
