/*
 * Gives settings links their shared look and opens a clicked AboutLink through the desktop's URL
 * handler.
 */
#include "settings/blocks/SettingsLinkButton.h"

#include <QDesktopServices>
#include <QUrl>

namespace tolvane {

SettingsLinkButton::SettingsLinkButton(const QString& title, QWidget* parent)
    : TolvaneLinkButton(title, TolvanePalette::Token::link, Underline::underPointer, parent) {}

AboutLink::AboutLink(const QString& title, const QString& address, QWidget* parent)
    : SettingsLinkButton(title, parent) {
    setToolTip(address);
    // Captures the address by value, because the constructor's reference is gone by the time of a
    // click.
    connect(this, &QAbstractButton::clicked, this,
            [address] { QDesktopServices::openUrl(QUrl(QStringLiteral("https://") + address)); });
}

} // namespace tolvane
