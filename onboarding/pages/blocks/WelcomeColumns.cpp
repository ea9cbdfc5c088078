#include "onboarding/pages/blocks/WelcomeColumns.h"

#include "onboarding/pages/blocks/WelcomeCard.h"
#include "onboarding/pages/blocks/WelcomeEyebrow.h"
#include "onboarding/pages/blocks/WelcomeSupporting.h"
#include "settings/blocks/AccessibleHeading.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tolvane {

using Token = TolvanePalette::Token;

WelcomeColumns::WelcomeColumns(const QString& eyebrow, const QString& headline, const QStringList& paragraphs,
                               const std::optional<QString>& supporting, WelcomeCard* card, QWidget* parent)
    : QWidget(parent), m_left(new QWidget(this)), m_card(card) {
    auto* left = new QVBoxLayout(m_left);
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(12);
    left->addWidget(new WelcomeEyebrow(eyebrow, m_left), 0, Qt::AlignLeft);
    m_headline = new WelcomeText(6, Token::primaryText, headline, m_left);
    markAsHeading(*m_headline);
    left->addWidget(m_headline);
    for (const QString& paragraph : paragraphs)
        left->addWidget(new WelcomeText(2, Token::secondaryText, paragraph, m_left));
    if (supporting) left->addWidget(new WelcomeSupporting(*supporting, Token::secondaryText, m_left));
    m_left->setFixedWidth(leftWidth);

    m_card->setParent(this);
    m_card->setFixedWidth(cardWidth);

    // The row is centred in the page's whole height rather than kept inside the 32-pixel insets: a
    // column that needs more room grows into them instead of being cut. A shorter one is centred
    // alike either way.
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(sideInset, 0, sideInset, 0);
    row->setSpacing(columnSpacing);
    row->addWidget(m_left, 0, Qt::AlignVCenter);
    row->addWidget(m_card, 0, Qt::AlignVCenter);
}

} // namespace tolvane
