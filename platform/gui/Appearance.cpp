/*
 * Holds one process-wide light or dark value; a switch stores it first, so listeners and
 * repainting widgets already read the new one.
 */
#include "platform/gui/Appearance.h"

#include <QApplication>
#include <QWidget>

namespace tolvane {

CurrentAppearance& CurrentAppearance::instance() {
    static auto* appearance = new CurrentAppearance;
    return *appearance;
}

void CurrentAppearance::set(Appearance appearance) {
    if (m_value == appearance) return;
    m_value = appearance;
    emit changed();
    for (QWidget* widget : QApplication::allWidgets())
        widget->update();
}

} // namespace tolvane
