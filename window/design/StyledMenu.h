#pragma once

#include <QMenu>
#include <QPalette>

namespace tolvane {

// A pop-up menu of the translation window. Qt draws menus with the desktop's palette, which is
// light whatever the window's appearance, so the menu takes its colours from the palette tokens
// and follows each switch of the appearance, like the surfaces it opens over.
class StyledMenu : public QMenu {
    Q_OBJECT
public:
    explicit StyledMenu(QWidget* parent = nullptr);
    explicit StyledMenu(const QString& title, QWidget* parent = nullptr);

    // The colours of a menu, or of a menu bar, in the current appearance.
    static QPalette colours();
};

} // namespace tolvane
