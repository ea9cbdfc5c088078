#include "onboarding/pages/blocks/WelcomeText.h"

#include "window/design/TolvaneFocusRing.h"
#include "window/design/TolvaneTextStyle.h"
#include "window/design/UnbrokenCommands.h"

#include <QPainter>

namespace tolvane {

WelcomeText::WelcomeText(int style, TolvanePalette::Token colour, const QString& text, QWidget* parent)
    : TolvaneLabel(style, colour, parent), m_style(style) {
    setTextFormat(Qt::RichText);
    setWordWrap(true);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Every text of a page is a stop of Tab, so the keyboard (and a screen reader with it) reaches
    // the whole page, not only its headline and controls.
    setFocusPolicy(Qt::TabFocus);
    setPlainText(text);
}

void WelcomeText::paintEvent(QPaintEvent* event) {
    TolvaneLabel::paintEvent(event);
    QPainter painter(this);
    TolvaneFocusRing::paintIfShown(painter, *this, 4);
}

void WelcomeText::setPlainText(const QString& text) {
    m_plainText = text;
    // Markup is the one way to give a label a fixed line height. Screen readers get the text itself.
    const int lineHeight = static_cast<int>(TolvaneTextStyle(m_style).lineHeight());
    setText(QStringLiteral("<div style=\"line-height:%1px; -qt-line-height-type:fixed\">%2</div>")
                .arg(lineHeight)
                .arg(withUnbrokenCommands(text).toHtmlEscaped()));
    setAccessibleName(text);
}

} // namespace tolvane
