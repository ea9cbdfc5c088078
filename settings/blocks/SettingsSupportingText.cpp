/*
 * Sets up a wrapping plain-text label whose painted text may differ from its spoken text.
 */
#include "settings/blocks/SettingsSupportingText.h"

#include "window/design/UnbrokenCommands.h"

namespace tolvane {

SettingsSupportingText::SettingsSupportingText(const QString& text, TolvanePalette::Token colour,
                                               QWidget* parent)
    : TolvaneLabel(3, colour, parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    const QString painted = withUnbrokenCommands(text);
    setText(painted);
    // When the painted text was altered, screen readers still get the wording as it was passed in.
    if (painted != text) setAccessibleName(text);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

} // namespace tolvane
