/*
 * Builds the closing page as one vertical stack of drawing, headline and closing text, held in the
 * middle by a stretch at each end. Everything is made in the constructor and nothing depends on
 * the guide's values, so the page takes no inputs and keeps the base class's empty setValues.
 */
#include "onboarding/pages/WelcomeAllSetPage.h"

#include "onboarding/pages/blocks/WelcomeText.h"
#include "onboarding/pages/blocks/WelcomeTrayIllustration.h"
#include "settings/blocks/AccessibleHeading.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tolvane {

namespace {
// On the 640 wide page this leaves 130 on each side of the text.
constexpr int closingWidth = 380;
} // namespace

using Token = TolvanePalette::Token;

WelcomeAllSetPage::WelcomeAllSetPage(QWidget* parent) : WelcomePageView(parent) {
    auto* drawing = new WelcomeTrayIllustration(this);
    auto* headline = new WelcomeText(0, Token::primaryText, QStringLiteral("You’re all set"), this);
    headline->setAlignment(Qt::AlignHCenter);
    // This page makes its own headline instead of taking one from WelcomeColumns, so it marks the
    // heading itself.
    markAsHeading(*headline);
    m_headline = headline;
    auto* closing =
        new WelcomeText(2, Token::secondaryText,
                        QStringLiteral("You can always open Tolvane from the tray. To see this guide again, "
                                       "choose Help → Get Started."),
                        this);
    closing->setAlignment(Qt::AlignHCenter);
    closing->setFixedWidth(closingWidth);

    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    stack->addStretch();
    stack->addWidget(drawing, 0, Qt::AlignHCenter);
    stack->addSpacing(24);
    stack->addWidget(headline);
    stack->addSpacing(8);
    // Centred in a row of its own: a box layout would measure a centred text's height at the
    // page's full width and cut its second line.
    auto* closingRow = new QHBoxLayout;
    closingRow->addStretch();
    closingRow->addWidget(closing);
    closingRow->addStretch();
    stack->addLayout(closingRow);
    stack->addStretch();
}

} // namespace tolvane
