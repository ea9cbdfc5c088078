/*
 * Keeps `menu` at the menu that last began tracking, until that same menu ends or is deleted.
 */
#include "shell/OpenMenuTracker.h"

#include "platform/gui/MenuTracking.h"

#include <QMenu>

namespace tolvane {

OpenMenuTracker::OpenMenuTracker() {
    MenuTracking& tracking = MenuTracking::instance();
    m_observers[0] = QObject::connect(&tracking, &MenuTracking::menuDidBeginTracking,
                                      [this](QMenu* began) { menu = began; });
    m_observers[1] = QObject::connect(&tracking, &MenuTracking::menuDidEndTracking, [this](QMenu* ended) {
        // The end of another menu leaves the remembered one alone.
        if (ended == menu) menu = nullptr;
    });
}

OpenMenuTracker::~OpenMenuTracker() {
    // These connections have no context object, so Qt would go on calling lambdas whose `this` is
    // gone.
    for (const auto& observer : m_observers) QObject::disconnect(observer);
}

} // namespace tolvane
