#pragma once

#include "window/design/TolvaneLabel.h"

namespace tolvane {

// A text of the welcome pages in one of the text styles, wrapped to the width it is given and never
// cut short in height. Every line is exactly the style's line height, as the pages are measured in
// those heights; a plain label would set the bundled faces' taller natural lines.
class WelcomeText : public TolvaneLabel {
    Q_OBJECT
public:
    WelcomeText(int style, TolvanePalette::Token colour, const QString& text, QWidget* parent = nullptr);

    // The text as given; `text()` holds the markup that fixes the line height.
    QString plainText() const { return m_plainText; }
    void setPlainText(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_style;
    QString m_plainText;
};

} // namespace tolvane
