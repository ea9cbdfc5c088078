#pragma once

#include <QElapsedTimer>
#include <QMenu>
#include <QPalette>

namespace tolvane {

// A pop-up menu of the translation window. Qt draws menus with the desktop's palette, which is
// light whatever the window's appearance, so the menu takes its colours from the palette tokens
// and follows each switch of the appearance, like the surfaces it opens over.
//
// A long menu scrolls instead of spreading into columns, the chosen line carries a tick rather
// than a boxed check mark, and typing a few letters goes to the first line that starts with them
// (looking into submenus too, as one search, spaces included), as in the desktop's other lists.
class StyledMenu : public QMenu {
    Q_OBJECT
public:
    explicit StyledMenu(QWidget* parent = nullptr);
    explicit StyledMenu(const QString& title, QWidget* parent = nullptr);

    // The colours of a menu, or of a menu bar, in the current appearance.
    static QPalette colours();

    // The line typed letters lead to: the first enabled one whose text starts with `typed`,
    // ignoring case, here or in a submenu; nothing when none does.
    static QAction* find(const QMenu& menu, const QString& typed);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The menu the search belongs to: the outermost styled menu this one opens from.
    StyledMenu& searchRoot();
    // Keys typed less than a pause apart add to one search.
    bool isSearching() const;
    void typeToFind(const QString& key);

    QString m_typed;
    QElapsedTimer m_sinceLastKey;
};

} // namespace tolvane
