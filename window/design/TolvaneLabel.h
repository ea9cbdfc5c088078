#pragma once

#include "window/design/TolvanePalette.h"

#include <QLabel>

namespace tolvane {

// A text of the translation window in one of the text styles and a palette colour, recoloured when
// the appearance changes.
class TolvaneLabel : public QLabel {
    Q_OBJECT
public:
    TolvaneLabel(int style, TolvanePalette::Token colour, QWidget* parent = nullptr);

    void setColour(TolvanePalette::Token colour);

private:
    void applyColour();

    TolvanePalette::Token m_colour;
};

} // namespace tolvane
