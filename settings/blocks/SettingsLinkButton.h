#pragma once

#include "window/design/TolvaneLinkButton.h"

namespace tolvane {

// A button drawn as a link: its title in the link colour, underlined under the pointer, in text
// style 3.
class SettingsLinkButton : public TolvaneLinkButton {
    Q_OBJECT
public:
    explicit SettingsLinkButton(const QString& title, QWidget* parent = nullptr);
};

// A link to a web page: opens "https://" + `address` in the browser; its tooltip is the address.
class AboutLink final : public SettingsLinkButton {
    Q_OBJECT
public:
    AboutLink(const QString& title, const QString& address, QWidget* parent = nullptr);
};

} // namespace tolvane
