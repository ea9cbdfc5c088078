#include "window/design/StyledMenu.h"

#include "platform/gui/Appearance.h"
#include "window/design/SystemImage.h"
#include "window/design/TolvanePalette.h"

#include <QKeyEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>

namespace tolvane {

namespace {

// How long typed letters keep adding to one search.
constexpr qint64 typingPause = 1000;

class MenuStyle final : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == SH_Menu_Scrollable) return true;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element == PE_IndicatorCheckBox && qobject_cast<const QMenu*>(widget)) {
            if (!(option->state & State_On)) return;
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing);
            const qreal side = std::min(option->rect.width(), option->rect.height()) * 0.8;
            QRectF box(0, 0, side, side);
            box.moveCenter(QRectF(option->rect).center());
            SystemImage::paint(*painter, QStringLiteral("checkmark"), box,
                               option->palette.color(QPalette::Text));
            painter->restore();
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
};

QString plainText(const QAction& action) {
    return QString(action.text()).remove(QLatin1Char('&'));
}

} // namespace

StyledMenu::StyledMenu(QWidget* parent) : StyledMenu(QString(), parent) {}

StyledMenu::StyledMenu(const QString& title, QWidget* parent) : QMenu(title, parent) {
    auto* style = new MenuStyle;
    style->setParent(this);
    setStyle(style);
    setPalette(colours());
    connect(&CurrentAppearance::instance(), &CurrentAppearance::changed, this,
            [this] { setPalette(colours()); });
}

QAction* StyledMenu::find(const QMenu& menu, const QString& typed) {
    if (typed.isEmpty()) return nullptr;
    const auto matches = [&typed](const QAction* action) {
        return !action->isSeparator() && action->isVisible() && action->isEnabled() && !action->menu() &&
               plainText(*action).startsWith(typed, Qt::CaseInsensitive);
    };
    for (QAction* action : menu.actions())
        if (matches(action)) return action;
    for (QAction* action : menu.actions()) {
        if (!action->menu() || !action->isEnabled()) continue;
        if (QAction* inside = find(*action->menu(), typed)) return inside;
    }
    return nullptr;
}

void StyledMenu::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    const bool typed = text.size() == 1 && text.at(0).isPrint() &&
                       !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    // One search for the whole menu: letters typed while a submenu is open add to what was typed
    // in the menu it opened from. A space belongs to the search while one is under way, as in
    // "Norwegian Bokmål"; outside one it is the menu's own key.
    StyledMenu& root = searchRoot();
    if (!typed || (text.at(0).isSpace() && !root.isSearching())) {
        QMenu::keyPressEvent(event);
        return;
    }
    root.typeToFind(text);
}

void StyledMenu::showEvent(QShowEvent* event) {
    QMenu::showEvent(event);
    if (&searchRoot() == this) m_typed.clear();
}

StyledMenu& StyledMenu::searchRoot() {
    StyledMenu* root = this;
    while (auto* parent = qobject_cast<StyledMenu*>(root->parentWidget())) root = parent;
    return *root;
}

bool StyledMenu::isSearching() const {
    return !m_typed.isEmpty() && m_sinceLastKey.isValid() && m_sinceLastKey.elapsed() <= typingPause;
}

void StyledMenu::typeToFind(const QString& key) {
    if (!isSearching()) m_typed.clear();
    m_sinceLastKey.start();
    m_typed += key;
    QAction* found = find(*this, m_typed);
    if (!found && !key.at(0).isSpace()) {
        // A new first letter starts a new search. A space never does: it waits for the next
        // letter, which either continues the name or starts anew.
        m_typed = key;
        found = find(*this, m_typed);
    }
    if (!found) return;
    if (actions().contains(found)) {
        // Moving to a line of this menu closes a submenu that is open, so keys come back here.
        for (QAction* action : actions())
            if (action->menu() && action->menu()->isVisible()) action->menu()->hide();
        setActiveAction(found);
        return;
    }
    // In a submenu: open it from its line, then go to the language inside.
    for (QAction* action : actions()) {
        QMenu* submenu = action->menu();
        if (!submenu || !submenu->actions().contains(found)) continue;
        if (!submenu->isVisible()) {
            setActiveAction(action);
            QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
            QMenu::keyPressEvent(&right);
        }
        submenu->setActiveAction(found);
        return;
    }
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
