#pragma once

#include "platform/DesktopKeyboardSettings.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace tolvane {

class TolvaneActionButton;
class TolvaneLabel;

enum class ShortcutGuideStage { ready, besideSystemSettings };

// One numbered step: its badge and text, and under it, given a command, a sketch of the row to
// fill in. Painted in one piece, so a screen reader meets it as one element: "Step 2, …".
class ShortcutGuideStep : public QWidget {
    Q_OBJECT
public:
    ShortcutGuideStep(int index, QString text, std::optional<QString> sketchedCommand, int width,
                      QWidget* parent = nullptr);

    int index() const { return m_index; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF textRect() const;
    QRectF sketchRect() const;
    void paintSketch(QPainter& painter, const QRectF& bounds) const;

    int m_index;
    QString m_text;
    std::optional<QString> m_sketchedCommand;
    int m_width;
};

// The card: title, introduction, three steps, two notes and the buttons of its stage.
class ShortcutGuideView : public QWidget {
    Q_OBJECT
public:
    static constexpr int cardWidth = 340;
    static constexpr qreal inset = 20.5;
    static constexpr qreal radius = 12;

    struct Actions {
        std::function<void()> notNow;
        std::function<void()> openShortcutSettings;
        std::function<void()> done;
    };

    // Worded for `desktop`, with `command` (the command that starts this Tolvane) to bind. `notice`,
    // when given, stands above the buttons (the desktop has no keyboard settings to open).
    ShortcutGuideView(ShortcutGuideStage stage, DesktopKeyboardSettings::Desktop desktop,
                      const QString& command, Actions actions, const QString& notice = {},
                      QWidget* parent = nullptr);

    ShortcutGuideStage stage() const { return m_stage; }
    TolvaneLabel* title() const { return m_title; }
    TolvaneLabel* notice() const { return m_notice; }
    // Gives the title the focus, so a screen reader reads the card from its start.
    void focusTitle();
    // At `ready`: "Not Now" then "Open Keyboard Settings", the default; beside the settings: "Done".
    QList<TolvaneActionButton*> buttons() const { return m_buttons; }
    TolvaneActionButton* defaultButton() const { return m_buttons.last(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    ShortcutGuideStage m_stage;
    TolvaneLabel* m_title;
    TolvaneLabel* m_notice = nullptr;
    QList<TolvaneActionButton*> m_buttons;
};

} // namespace tolvane
