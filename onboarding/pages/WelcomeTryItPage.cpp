/*
 * Builds the three-step page: copy, open the Quick Panel, copy the translation. Two parts depend
 * on the guide's values, the middle step and the hint on pasting, and each gets its content from a
 * helper that maps the values to finished text. The constructor and setValues both use these
 * helpers, so a page built with certain values reads the same as one updated to them.
 */
#include "onboarding/pages/WelcomeTryItPage.h"

#include "onboarding/pages/blocks/WelcomeCard.h"
#include "onboarding/pages/blocks/WelcomeColumns.h"
#include "onboarding/pages/blocks/WelcomeStep.h"
#include "onboarding/pages/blocks/WelcomeSupporting.h"
#include "window/ShortcutSpeech.h"

#include <QVBoxLayout>

namespace tolvane {

using Token = TolvanePalette::Token;

namespace {

// Shared by steps 1 and 3, which use the same keys.
const QStringList copyKeys = {QStringLiteral("Ctrl"), QStringLiteral("C")};

// The step stays number 2 either way. With a shortcut, its description is split into key caps;
// without one there are no caps, the label explains how to go on, and the spoken text says that
// the shortcut is missing.
WelcomeStep::Fields openStepFields(const WelcomeValues& values) {
    if (values.shortcutDescription)
        return {.number = 2,
                .keys = ShortcutSpeech::keyCaps(*values.shortcutDescription),
                .label = QStringLiteral("Open Quick Panel")};
    return {.number = 2,
            .label = QStringLiteral("Open Quick Panel. Go Back to choose a shortcut, or use the tray."),
            .spokenKeys = QStringLiteral("shortcut not set")};
}

// Ctrl+C in a terminal stops the program running there, so the line says what copies there
// instead: the selection itself when the shortcut takes it, else the terminal's own copy key.
QString pasteAndCloseHint(bool selectionFallbackOn) {
    // The terminal advice differs in how the text is picked up: with the fallback on, selecting is
    // enough; with it off, the user copies with Ctrl+Shift+C. Both paste with Ctrl+Shift+V.
    const QString terminal =
        selectionFallbackOn
            ? QStringLiteral(
                  "In a terminal, where Ctrl+C stops the program, select the text instead and paste with "
                  "Ctrl+Shift+V.")
            : QStringLiteral(
                  "In a terminal, where Ctrl+C stops the program, copy with Ctrl+Shift+C and paste with "
                  "Ctrl+Shift+V.");
    return QStringLiteral("Then press Ctrl+V to paste. ") + terminal +
           QStringLiteral(
               " Copying selected text keeps Quick Panel open. Escape closes it without changing your "
               "clipboard.");
}

} // namespace

WelcomeTryItPage::WelcomeTryItPage(const WelcomePageInputs& inputs, QWidget* parent)
    : WelcomePageView(parent) {
    auto* card = new WelcomeCard(14);
    card->addContent(
        new WelcomeStep({.number = 1, .keys = copyKeys, .label = QStringLiteral("Copy text")}, card));
    // Kept in a member, unlike the steps around it, because setValues has to rewrite it.
    m_openStep = new WelcomeStep(openStepFields(inputs.values), card);
    card->addContent(m_openStep);
    card->addContent(new WelcomeStep(
        {.number = 3, .keys = copyKeys, .label = QStringLiteral("Copy the translation")}, card));
    m_pasteHint = new WelcomeSupporting(pasteAndCloseHint(inputs.values.selectionFallbackOn),
                                        Token::secondaryText, card);
    card->addContent(m_pasteHint);

    auto* columns = new WelcomeColumns(
        QStringLiteral("Try it"), QStringLiteral("Translate without switching tabs"),
        {QStringLiteral(
            "Select text in any app, then use three keys. Quick Panel closes and returns you to where "
            "you were.")},
        std::nullopt, card, this);
    m_headline = columns->headline();
    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(columns);
}

void WelcomeTryItPage::setValues(const WelcomeValues& values) {
    // All fields are replaced together, since more than the keys changes. When the shortcut is
    // cleared, for example, the caps go, the label turns into the longer line and the spoken text
    // appears.
    m_openStep->setFields(openStepFields(values));
    m_pasteHint->setPlainText(pasteAndCloseHint(values.selectionFallbackOn));
}

} // namespace tolvane
