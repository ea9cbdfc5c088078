/*
 * Stacks items in a column without margins, and can seat that column at the top of an owner.
 */
#include "settings/blocks/SettingsPane.h"

#include <QVBoxLayout>

namespace tolvane {

SettingsPane::SettingsPane(QWidget* parent) : QWidget(parent), m_layout(new QVBoxLayout(this)) {
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(24);
}

SettingsPane* SettingsPane::atTopOf(QWidget* owner) {
    auto* column = new QVBoxLayout(owner);
    column->setContentsMargins(0, 0, 0, 0);
    auto* pane = new SettingsPane(owner);
    column->addWidget(pane);
    // Takes up the spare height, so the pane above is not stretched.
    column->addStretch();
    return pane;
}

void SettingsPane::addItem(QWidget* item, Qt::Alignment alignment) {
    m_layout->addWidget(item, 0, alignment);
}

} // namespace tolvane
