/*
 * Builds the language help page: a card with a button for the package manager and the written way
 * there, set beside the explanatory text by WelcomeColumns. The page has no changing values; its
 * one action is the command taken from the inputs when the page is built.
 */
#include "onboarding/pages/WelcomeLanguageHelpPage.h"

#include "core/BetaGuidance.h"
#include "onboarding/pages/blocks/WelcomeCard.h"
#include "onboarding/pages/blocks/WelcomeColumns.h"
#include "onboarding/pages/blocks/WelcomeHairline.h"
#include "onboarding/pages/blocks/WelcomeSupporting.h"
#include "window/design/TolvaneActionButton.h"

#include <QVBoxLayout>

namespace tolvane {

using Token = TolvanePalette::Token;

WelcomeLanguageHelpPage::WelcomeLanguageHelpPage(const WelcomePageInputs& inputs, QWidget* parent)
    : WelcomePageView(parent) {
    auto* card = new WelcomeCard(12);
    auto* openButton = new TolvaneActionButton(QStringLiteral("Open Package Manager"), false, card);
    // The label says what opens; this tells a screen reader user what to do once it has.
    openButton->setAccessibleDescription(
        QStringLiteral("Then search for apertium and install a language pair."));
    // The lambda keeps its own copy of the command, so the inputs need not outlive the
    // constructor. With no command set, a click does nothing.
    connect(openButton, &QAbstractButton::clicked, this, [open = inputs.commands.openSystemSettings] {
        if (open) open();
    });
    card->addContent(openButton);
    card->addContent(new WelcomeHairline(card));
    card->addContent(new WelcomeText(1, Token::primaryText,
                                     QStringLiteral("If your package manager doesn’t open:"), card));
    auto* path = new WelcomeText(2, Token::primaryText, BetaGuidance::languageSettingsPath, card);
    // Lets the user select the path with the mouse and copy it.
    path->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Read as steps, not as arrows.
    path->setAccessibleName(BetaGuidance::languageSettingsPathSpoken());
    card->addContent(path);
    card->addContent(new WelcomeSupporting(QStringLiteral("Navigation may vary with your system."),
                                           Token::secondaryText, card));

    auto* columns = new WelcomeColumns(
        QStringLiteral("Languages"), QStringLiteral("Translation languages"),
        {QStringLiteral("Apertium provides and manages the on-device languages used by Tolvane.")},
        QStringLiteral(
            "If preparation is interrupted, choose Check Again or Try Again where you translate. Your "
            "text stays as it is."),
        card, this);
    // WelcomeColumns makes the headline; the page keeps the pointer so that headline() can return
    // it for the focus.
    m_headline = columns->headline();
    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(columns);
}

} // namespace tolvane
