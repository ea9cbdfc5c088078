/*
 * Builds the page on where languages come from: a card with the help button beside the text, both
 * placed by WelcomeColumns. The button reports through openLanguageHelp and does not change the
 * page itself, so moving to the help is left to whoever supplied that callback. Nothing here
 * follows later values.
 */
#include "onboarding/pages/WelcomeLanguagesPage.h"

#include "onboarding/pages/blocks/WelcomeCard.h"
#include "onboarding/pages/blocks/WelcomeColumns.h"
#include "onboarding/pages/blocks/WelcomeHairline.h"
#include "onboarding/pages/blocks/WelcomeText.h"
#include "window/design/TolvaneActionButton.h"

#include <QVBoxLayout>

namespace tolvane {

using Token = TolvanePalette::Token;

WelcomeLanguagesPage::WelcomeLanguagesPage(const WelcomePageInputs& inputs, QWidget* parent)
    : WelcomePageView(parent) {
    auto* card = new WelcomeCard(12);
    auto* help = new TolvaneActionButton(QStringLiteral("Language Help"), false, card);
    // The callback is copied into the lambda and may be empty, in which case the button does
    // nothing.
    connect(help, &QAbstractButton::clicked, this, [open = inputs.openLanguageHelp] {
        if (open) open();
    });
    card->addContent(help);
    card->addContent(new WelcomeHairline(card));
    card->addContent(new WelcomeText(1, Token::primaryText, QStringLiteral("Need help later?"), card));
    card->addContent(
        new WelcomeText(2, Token::secondaryText,
                        QStringLiteral("Language help has setup instructions and recovery options."), card));

    auto* columns = new WelcomeColumns(
        QStringLiteral("Languages"), QStringLiteral("Translate on your computer"),
        {QStringLiteral(
            "Apertium provides on-device languages. Your system may ask to prepare them before your "
            "first translation.")},
        QStringLiteral("You can continue now. Nothing downloads until you prepare a language."), card, this);
    m_headline = columns->headline();
    // Without margins the columns get the whole area of the page.
    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(columns);
}

} // namespace tolvane
