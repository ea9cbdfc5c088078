/*
 * Builds the opening page as a vertical stack of mark, name and tagline, centred by a stretch at
 * each end. The inputs are read once, for the mark; later values change nothing here because
 * setValues is not overridden.
 */
#include "onboarding/pages/WelcomeHeroPage.h"

#include "onboarding/pages/blocks/WelcomeText.h"
#include "onboarding/welcome/WelcomeMark.h"
#include "settings/blocks/AccessibleHeading.h"

#include <QVBoxLayout>

namespace tolvane {

using Token = TolvanePalette::Token;

WelcomeHeroPage::WelcomeHeroPage(const WelcomePageInputs& inputs, QWidget* parent) : WelcomePageView(parent) {
    // A null clock in the inputs means the live one. A clock that is passed in stays the caller's.
    auto* mark = new WelcomeMark(inputs.settlesMark, inputs.clock ? *inputs.clock : Clock::live(), this);
    auto* headline = new WelcomeText(0, Token::primaryText, QStringLiteral("Tolvane"), this);
    headline->setAlignment(Qt::AlignHCenter);
    markAsHeading(*headline);
    m_headline = headline;
    auto* tagline = new WelcomeText(5, Token::secondaryText,
                                    QStringLiteral("Translate while staying in your flow."), this);
    tagline->setAlignment(Qt::AlignHCenter);

    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    stack->addStretch();
    stack->addWidget(mark, 0, Qt::AlignHCenter);
    stack->addSpacing(20);
    stack->addWidget(headline);
    stack->addSpacing(8);
    stack->addWidget(tagline);
    stack->addStretch();
}

} // namespace tolvane
