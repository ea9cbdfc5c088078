#include "window/design/StyledMenu.h"

#include "platform/gui/Appearance.h"
#include "window/design/TolvanePalette.h"

namespace tolvane {

StyledMenu::StyledMenu(QWidget* parent) : StyledMenu(QString(), parent) {}

StyledMenu::StyledMenu(const QString& title, QWidget* parent) : QMenu(title, parent) {
    setPalette(colours());
    connect(&CurrentAppearance::instance(), &CurrentAppearance::changed, this,
            [this] { setPalette(colours()); });
}

QPalette StyledMenu::colours() {
    using Token = TolvanePalette::Token;
    const QColor surface = TolvanePalette::color(Token::panel);
    const QColor text = TolvanePalette::color(Token::primaryText);
    const QColor disabledText = TolvanePalette::color(Token::placeholderText);
    QPalette colours;
    for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
        colours.setColor(role, surface);
    for (const auto role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::HighlightedText})
        colours.setColor(role, text);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        colours.setColor(QPalette::Disabled, role, disabledText);
    colours.setColor(QPalette::Highlight, TolvanePalette::color(Token::selection));
    return colours;
}

} // namespace tolvane
