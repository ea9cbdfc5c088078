/*
 * Builds the shortcut page around a recorder widget that belongs to the host. The constructor
 * places the recorder in the card and fills the error and explanation through setValues, which the
 * view calls again when the shortcut or its error changes. The destructor makes sure that the
 * recorder does not go down with the page.
 */
#include "onboarding/pages/WelcomeShortcutPage.h"

#include "onboarding/pages/blocks/WelcomeCard.h"
#include "onboarding/pages/blocks/WelcomeColumns.h"
#include "onboarding/pages/blocks/WelcomeSupporting.h"

#include <QVBoxLayout>

namespace tolvane {

using Token = TolvanePalette::Token;

WelcomeShortcutPage::WelcomeShortcutPage(const WelcomePageInputs& inputs, QWidget* parent)
    : WelcomePageView(parent), m_recorder(inputs.recorder) {
    auto* card = new WelcomeCard(12);
    auto* title = new WelcomeText(1, Token::primaryText, QStringLiteral("Quick Panel shortcut"), card);
    card->addContent(title);
    // Without a recorder the card still shows its title and texts. As the label's buddy, the
    // recorder is tied to the title for assistive technology.
    if (m_recorder) {
        title->setBuddy(m_recorder);
        card->addContent(m_recorder);
    }
    m_error = new WelcomeSupporting(QString(), Token::errorText, card);
    card->addContent(m_error);
    m_explanation = new WelcomeSupporting(QString(), Token::secondaryText, card);
    card->addContent(m_explanation);

    auto* columns =
        new WelcomeColumns(QStringLiteral("Shortcut"), QStringLiteral("Choose a shortcut"),
                           {QStringLiteral("Pick one that’s comfortable. Change it any time in Settings.")},
                           std::nullopt, card, this);
    m_headline = columns->headline();
    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(columns);

    // Both labels must exist by now, because setValues writes to them unchecked.
    setValues(inputs.values);
}

WelcomeShortcutPage::~WelcomeShortcutPage() {
    // The recorder belongs to the host, which takes it back before it lets a page go; should it not
    // have, the recorder must still outlive the page.
    if (m_recorder && isAncestorOf(m_recorder)) {
        // This must happen here, before the base destructor deletes the child widgets. A widget
        // without a parent is a window of its own, so it is hidden first. m_recorder is a QPointer
        // and reads as null if the host has already deleted the widget.
        m_recorder->hide();
        m_recorder->setParent(nullptr);
    }
}

void WelcomeShortcutPage::setValues(const WelcomeValues& values) {
    m_error->setPlainText(values.shortcutError.value_or(QString()));
    // With no error the label is hidden as well as emptied, so it takes no room in the card.
    m_error->setVisible(values.shortcutError.has_value());
    m_explanation->setPlainText(
        values.shortcutDescription
            ? QStringLiteral("Press it after copying text in any app. Quick Panel opens "
                             "with that text.")
            : QStringLiteral("No shortcut yet. You can still open Tolvane from the tray."));
}

} // namespace tolvane
