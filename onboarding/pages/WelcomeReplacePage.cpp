/*
 * Builds the translate and replace page: three numbered steps, the suggested desktop shortcut, a
 * button for the shortcut guide and a hint that depends on the current values. The constructor
 * lays all of this out once and then calls setValues, which rewrites the hint alone. The same page
 * doubles as the what's-new page.
 */
#include "onboarding/pages/WelcomeReplacePage.h"

#include "onboarding/pages/blocks/WelcomeCard.h"
#include "onboarding/pages/blocks/WelcomeColumns.h"
#include "onboarding/pages/blocks/WelcomeHairline.h"
#include "onboarding/pages/blocks/WelcomeStep.h"
#include "onboarding/pages/blocks/WelcomeSupporting.h"
#include "platform/TolvaneCommand.h"
#include "settings/shortcutguide/ShortcutGuideTexts.h"
#include "shell/ServicesFallbackHint.h"
#include "window/design/TolvaneActionButton.h"

#include <QVBoxLayout>

namespace tolvane {

using Token = TolvanePalette::Token;

WelcomeReplacePage::WelcomeReplacePage(const WelcomePageInputs& inputs, QWidget* parent)
    : WelcomePageView(parent) {
    auto* card = new WelcomeCard(14);
    // Fields not named in a step keep their defaults, so this step has a text sample and no keys,
    // while the next two have keys and no sample.
    card->addContent(new WelcomeStep({.number = 1,
                                      .label = QStringLiteral("Select your text"),
                                      .selectionSample = QStringLiteral("Hello, yes")},
                                     card));
    // The shortcut the shortcut guide suggests for the desktop's custom shortcut.
    card->addContent(
        new WelcomeStep({.number = 2,
                         .keys = {QStringLiteral("Ctrl"), QStringLiteral("Alt"), QStringLiteral("E")},
                         .label = QStringLiteral("Translate and Replace")},
                        card));
    // The key cap is a symbol, so the word to be spoken for it is given separately.
    card->addContent(new WelcomeStep({.number = 3,
                                      .keys = {QStringLiteral("↩")},
                                      .label = QStringLiteral("Replace your text"),
                                      .spokenKeys = QStringLiteral("Return")},
                                     card));
    card->addContent(new WelcomeHairline(card));
    // The command is the one that starts this Tolvane, which need not be on the path. Where each
    // desktop keeps its custom shortcuts is the shortcut guide's to say: the card has no room.
    card->addContent(new WelcomeSupporting(
        QStringLiteral("We suggest %1 for “%2”. Set it once in your desktop's keyboard settings.")
            .arg(ShortcutGuideTexts::suggestedShortcut, TolvaneCommand::translateAndReplaceSelection()),
        Token::secondaryText, card));
    auto* guide = new TolvaneActionButton(QStringLiteral("Open Shortcut Guide"), false, card);
    // The command is copied, so the button works after the inputs are gone; an empty command makes
    // the click do nothing.
    connect(guide, &QAbstractButton::clicked, this, [show = inputs.commands.showShortcutGuide] {
        if (show) show();
    });
    card->addContent(guide);
    // Starts empty and gets its text from setValues at the end of the constructor.
    m_fallbackHint = new WelcomeSupporting(QString(), Token::secondaryText, card);
    card->addContent(m_fallbackHint);

    // isWhatsNew changes the short label above the headline, from “Replace” to “New”, and nothing
    // else on the page.
    auto* columns = new WelcomeColumns(
        inputs.isWhatsNew ? QStringLiteral("New") : QStringLiteral("Replace"),
        QStringLiteral("Translate and replace"),
        {QStringLiteral(
             "Select text you wrote, then press your desktop's shortcut for Translate and Replace with "
             "Tolvane. Check the translation and press Return to replace your text."),
         QStringLiteral(
             "Editing the text first? Return adds a line there, so press Tab, then Return. To get your "
             "original back, choose Copy Original Text from Tolvane in the tray, then paste it.")},
        std::nullopt, card, this);
    m_headline = columns->headline();
    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(columns);

    // Has to come after the hint is created, since setValues writes to it without a check. The
    // first text and later updates thus take the same path.
    setValues(inputs.values);
}

// Works the hint out from both values each time, so a change to either the shortcut or the
// selection fallback is enough to bring it up to date.
void WelcomeReplacePage::setValues(const WelcomeValues& values) {
    m_fallbackHint->setPlainText(
        servicesFallbackHint(values.shortcutDescription, values.selectionFallbackOn));
}

} // namespace tolvane
