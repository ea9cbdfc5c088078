#pragma once

#include "window/NativeWindowControls.h"

#include <QWidget>

#include <functional>

namespace tolvane {

class HoverIconButton;

// The row above the translation panel: room for the floating window buttons (and the sidebar
// toggle while the sidebar is hidden) or, in the Quick Panel, the settings gear; the favourite star
// at the trailing end.
class TranslationHeader : public QWidget {
    Q_OBJECT
public:
    static constexpr int height = 24;

    enum class Leading {
        none,            // the main window with its sidebar shown: the buttons float over the sidebar
        windowAndToggle, // spacers under the window buttons and the sidebar toggle
        windowAndGear,   // the Quick Panel: a spacer under the window buttons, then the gear
    };
    static Leading leading(bool isQuickPanel, bool isSidebarVisible);

    TranslationHeader(bool isQuickPanel, std::function<void()> toggleFavorite,
                      std::function<void()> openSettings, QWidget* parent = nullptr);

    void setSidebarVisible(bool visible);
    void setFavorite(bool isFavorite, const QString& tooltip);
    // The width of the window buttons that float over the header's leading end.
    void setWindowControlsWidth(int width);

    HoverIconButton* star() const { return m_star; }
    HoverIconButton* gear() const { return m_gear; }
    // Where the leading items end: the favourite star stays at the trailing end.
    int leadingWidth() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool m_isQuickPanel;
    bool m_sidebarVisible = false;
    int m_windowControlsWidth = NativeWindowControls::size.width();
    HoverIconButton* m_star;
    HoverIconButton* m_gear = nullptr;
};

} // namespace tolvane
