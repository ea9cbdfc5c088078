#include "settings/blocks/SettingsCardNote.h"

#include <QVBoxLayout>

namespace tolvane {

SettingsCardNote::SettingsCardNote(QWidget* parent) : QWidget(parent), m_layout(new QVBoxLayout(this)) {
    m_layout->setContentsMargins(16, 0, 16, 12);
    m_layout->setSpacing(8);
}

void SettingsCardNote::addContent(QWidget* content) {
    // Text stretches to wrap at the full width; buttons keep their size at the leading edge.
    const bool fixedWidth = content->sizePolicy().horizontalPolicy() == QSizePolicy::Fixed;
    m_layout->addWidget(content, 0, fixedWidth ? Qt::AlignLeft : Qt::Alignment());
}

} // namespace tolvane
