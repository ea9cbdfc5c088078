#pragma once

#include <QWidget>

#include <functional>

namespace tolvane {

// Ctrl+Return and Ctrl+Enter (keypad) in the Quick Panel: hands the panel's work to the main window.
// Claimed before the editor or any button shortcut sees it, and only for key presses of its own
// window while that window is active. Composing text is the sending view's to refuse, with a
// message; the key itself is always taken.
//
// An invisible child of the Quick Panel's translation view; releasing it removes its event filter.
class QuickPanelHandoffShortcut : public QWidget {
    Q_OBJECT
public:
    QuickPanelHandoffShortcut(QWidget* parent, std::function<void()> handoff);
    ~QuickPanelHandoffShortcut() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isHandoffKey(QObject* receiver, const QEvent* event) const;

    std::function<void()> m_handoff;
};

} // namespace tolvane
