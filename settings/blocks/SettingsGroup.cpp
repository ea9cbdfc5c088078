/*
 * Builds a titled block of settings: a heading, a rounded card and, if given, a footnote below.
 * The constructor sets up this frame, and `addContent` then fills the card from top to bottom. The
 * card paints its own panel and outline, under whatever rows it holds.
 */
#include "settings/blocks/SettingsGroup.h"

#include "settings/blocks/AccessibleHeading.h"
#include "settings/blocks/SettingsSupportingText.h"
#include "window/design/TolvanePalette.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr qreal cornerRadius = 12;

class Card final : public QWidget {
public:
    explicit Card(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override {
        using Token = TolvanePalette::Token;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
        painter.fillPath(shape, TolvanePalette::color(Token::panel));
        // The outline lies inside the shape: half a pixel in from its edge.
        painter.setPen(QPen(TolvanePalette::color(Token::borderSubtle), 1));
        painter.setBrush(Qt::NoBrush);
        // A 1 px pen is centred on its path, so a path 0.5 px in covers exactly the outermost
        // pixel. The radius shrinks equally, from 12 to 11.5, to keep both curves concentric.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius - 0.5,
                                cornerRadius - 0.5);
    }
};

} // namespace

SettingsGroup::SettingsGroup(const QString& heading, const std::optional<QString>& footnote, QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* title = new TolvaneLabel(1, TolvanePalette::Token::primaryText, this);
    title->setText(heading);
    // Comes after `setText`, which may already have cached a plain-text interface; `markAsHeading`
    // discards that one.
    markAsHeading(*title);
    column->addWidget(title);
    column->addSpacing(8);

    auto* card = new Card(this);
    m_card = new QVBoxLayout(card);
    // Keeps the rows off the 1 px outline, which they would otherwise cover.
    m_card->setContentsMargins(1, 1, 1, 1);
    m_card->setSpacing(0);
    column->addWidget(card);

    // Only a missing value leaves out the label and its gap; an empty string still creates both.
    if (footnote) {
        column->addSpacing(8);
        m_footnote = new SettingsSupportingText(*footnote, TolvanePalette::Token::secondaryText, this);
        column->addWidget(m_footnote);
    }
}

void SettingsGroup::addContent(QWidget* content) {
    m_card->addWidget(content);
}

// Changes a footnote made by the constructor, but never creates one.
void SettingsGroup::setFootnote(const QString& footnote) {
    if (m_footnote) m_footnote->setText(footnote);
}

} // namespace tolvane
