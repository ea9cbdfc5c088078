/*
 * Lays out the closing line of the About pane as a row of labels and links. The Acknowledgements
 * button runs the function handed in by the caller, while the privacy link carries its own
 * address.
 */
#include "settings/blocks/AboutFootnote.h"

#include "settings/blocks/AboutInformation.h"
#include "settings/blocks/SettingsLinkButton.h"
#include "window/design/TolvaneLabel.h"

#include <QHBoxLayout>

namespace tolvane {

namespace {

TolvaneLabel* footnoteText(const QString& text, QWidget* parent) {
    auto* label = new TolvaneLabel(3, TolvanePalette::Token::secondaryText, parent);
    label->setText(text);
    return label;
}

} // namespace

AboutFootnote::AboutFootnote(std::function<void()> openAcknowledgements, QWidget* parent) : QWidget(parent) {
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    // This stretch and the one at the end share the spare width, which centres the line.
    line->addStretch();
    line->addWidget(footnoteText(QString::fromUtf8(AboutInformation::copyright), this));

    auto* acknowledgements = new SettingsLinkButton(QStringLiteral("Acknowledgements"), this);
    acknowledgements->setAccessibleDescription(
        QStringLiteral("Opens the licenses for the open-source software in Tolvane."));
    // The function is moved into the connection, so the parameter must not be used after this.
    connect(acknowledgements, &QAbstractButton::clicked, this, std::move(openAcknowledgements));
    line->addWidget(acknowledgements);

    line->addWidget(footnoteText(QStringLiteral(" · "), this));
    auto* privacy = new AboutLink(QString::fromUtf8(AboutInformation::privacy.title),
                                  QString::fromUtf8(AboutInformation::privacy.address), this);
    privacy->setAccessibleDescription(QString::fromUtf8(AboutInformation::privacyHint));
    line->addWidget(privacy);
    line->addStretch();
}

} // namespace tolvane
