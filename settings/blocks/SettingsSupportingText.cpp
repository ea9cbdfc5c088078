#include "settings/blocks/SettingsSupportingText.h"

namespace tolvane {

SettingsSupportingText::SettingsSupportingText(const QString& text, TolvanePalette::Token colour,
                                               QWidget* parent)
    : TolvaneLabel(3, colour, parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setText(text);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

} // namespace tolvane
