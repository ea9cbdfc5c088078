#pragma once

#include <QWidget>

#include <functional>

namespace tolvane {

// The floating window that holds the shortcut guide's card: frameless and clear around the card,
// above other windows and on every desktop, moved by dragging the card. Escape dismisses it.
class ShortcutGuidePanel : public QWidget {
    Q_OBJECT
public:
    ShortcutGuidePanel();

    std::function<void()> dismiss;

    // Replaces the card; the panel takes the card's size, keeping its top-left corner.
    void setContent(QWidget* content);
    QWidget* content() const { return m_content; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* m_content = nullptr;
};

} // namespace tolvane
