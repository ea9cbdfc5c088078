#pragma once

#include <QRect>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

namespace tolvane {

class UserDefaults;

// The settings window: frameless like the translation windows, its buttons in the sidebar, moved by
// dragging any free spot. Escape and Ctrl+W close it. Its frame is kept in the user defaults under
// "TolvaneSettings" and restored when a window is built.
class SettingsWindow final : public QWidget {
    Q_OBJECT
public:
    static const QString frameKey;

    SettingsWindow(QWidget* content, UserDefaults& defaults);

    QWidget* content() const { return m_content; }
    // Gives the content back, for a window built in this one's place.
    QWidget* takeContent();

    // The saved frame, when one is stored in the form it is written ("x y width height").
    static std::optional<QRect> savedFrame(const UserDefaults& defaults);
    // Stops writing the frame: a window being replaced must not overwrite its successor's.
    void forgetFrame();

    // Whether a key press closes the window: Escape, or Ctrl+W without Shift or Alt.
    static bool closesWindow(int key, Qt::KeyboardModifiers modifiers);

    // Runs when the window is about to close, before it hides.
    std::function<void()> willClose;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void saveFrame();

    QWidget* m_content;
    UserDefaults& m_defaults;
    bool m_savesFrame = true;
    QTimer m_saveSoon;
};

} // namespace tolvane
