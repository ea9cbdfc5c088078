#include "settings/blocks/SettingsPane.h"

#include <QVBoxLayout>

namespace tolvane {

SettingsPane::SettingsPane(QWidget* parent) : QWidget(parent), m_layout(new QVBoxLayout(this)) {
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(24);
}

void SettingsPane::addItem(QWidget* item, Qt::Alignment alignment) {
    m_layout->addWidget(item, 0, alignment);
}

} // namespace tolvane
