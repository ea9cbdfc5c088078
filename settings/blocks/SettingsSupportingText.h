#pragma once

#include "window/design/TolvaneLabel.h"

namespace tolvane {

// Secondary text of the settings: text style 3 in a palette colour, wrapped to the width it is
// given and never cut short in height.
class SettingsSupportingText final : public TolvaneLabel {
    Q_OBJECT
public:
    SettingsSupportingText(const QString& text, TolvanePalette::Token colour, QWidget* parent = nullptr);
};

} // namespace tolvane
