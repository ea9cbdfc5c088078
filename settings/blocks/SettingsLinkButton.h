#pragma once

#include <QAbstractButton>

namespace tolvane {

// A button drawn as a link: its title in the link colour, underlined under the pointer, in text
// style 3.
class SettingsLinkButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit SettingsLinkButton(const QString& title, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A link to a web page: opens "https://" + `address` in the browser; its tooltip is the address.
class AboutLink final : public SettingsLinkButton {
    Q_OBJECT
public:
    AboutLink(const QString& title, const QString& address, QWidget* parent = nullptr);
};

} // namespace tolvane
