#include "settings/blocks/AboutCredits.h"

#include "settings/blocks/AboutInformation.h"
#include "settings/blocks/SettingsLinkButton.h"
#include "window/design/TolvaneLabel.h"
#include "window/design/TolvanePalette.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tolvane {

namespace {

TolvaneLabel* creditText(const QString& text, QWidget* parent) {
    auto* label = new TolvaneLabel(3, TolvanePalette::Token::secondaryText, parent);
    label->setText(text);
    return label;
}

QHBoxLayout* creditLine(QVBoxLayout* column) {
    auto* line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    // The words carry no spaces of their own: a link keeps room for its focus ring on each side,
    // which parts it from its neighbours as a space would; a space as well made a double gap.
    line->setSpacing(0);
    column->addLayout(line);
    return line;
}

AboutLink* link(const AboutInformation::Link& information, QWidget* parent) {
    return new AboutLink(QString::fromUtf8(information.title), QString::fromUtf8(information.address), parent);
}

} // namespace

AboutCredits::AboutCredits(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The links' room for their focus rings already parts the lines.
    column->setSpacing(0);
    column->setAlignment(Qt::AlignHCenter);

    QHBoxLayout* madeBy = creditLine(column);
    madeBy->addWidget(creditText(QStringLiteral("Made by "), this));
    madeBy->addWidget(link(AboutInformation::author, this));
    madeBy->addWidget(creditText(QStringLiteral(" at "), this));
    madeBy->addWidget(link(AboutInformation::maker, this));
    column->setAlignment(madeBy, Qt::AlignHCenter);

    // Tolvane translates with Apertium's language pairs; Apertium does not sponsor it.
    QHBoxLayout* translatedBy = creditLine(column);
    translatedBy->addWidget(creditText(QStringLiteral("Translations by"), this));
    translatedBy->addWidget(link(AboutInformation::translationEngine, this));
    column->setAlignment(translatedBy, Qt::AlignHCenter);
}

} // namespace tolvane
