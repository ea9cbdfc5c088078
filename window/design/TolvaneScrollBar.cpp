#include "window/design/TolvaneScrollBar.h"

#include "platform/gui/Appearance.h"
#include "window/design/TolvanePalette.h"

#include <QAbstractScrollArea>

namespace tolvane {

namespace {

using Token = TolvanePalette::Token;

QString rgba(const QColor& colour) {
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue())
        .arg(colour.alpha());
}

} // namespace

TolvaneScrollBar::TolvaneScrollBar(QWidget* parent) : QScrollBar(Qt::Vertical, parent) {
    applyColours();
    connect(&CurrentAppearance::instance(), &CurrentAppearance::changed, this,
            &TolvaneScrollBar::applyColours);
}

void TolvaneScrollBar::install(QAbstractScrollArea& area) {
    area.setVerticalScrollBar(new TolvaneScrollBar(&area));
}

void TolvaneScrollBar::applyColours() {
    setStyleSheet(
        QStringLiteral("QScrollBar:vertical { background: transparent; width: 8px; margin: 2px 0; }"
                       "QScrollBar::handle:vertical { background: %1; border-radius: 3px; min-height: 24px;"
                       " margin: 0 1px; }"
                       "QScrollBar::handle:vertical:hover, QScrollBar::handle:vertical:pressed"
                       " { background: %2; }"
                       "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
                       "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }")
            .arg(rgba(TolvanePalette::color(Token::disclosure)),
                 rgba(TolvanePalette::color(Token::placeholderText))));
}

} // namespace tolvane
