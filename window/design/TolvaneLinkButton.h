#pragma once

#include "window/design/TolvanePalette.h"

#include <QAbstractButton>

namespace tolvane {

// A button drawn as a link: its title in text style 3 and the given colour, underlined always or
// only under the pointer. A screen reader hears a link; Space and Return follow it, and the
// keyboard's focus ring goes round it.
class TolvaneLinkButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Underline { always, underPointer };

    TolvaneLinkButton(const QString& title, TolvanePalette::Token colour, Underline underline,
                      QWidget* parent = nullptr);

    void setTitle(const QString& title);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TolvanePalette::Token m_colour;
    Underline m_underline;
};

} // namespace tolvane
