#pragma once

#include "platform/KeyCombination.h"

#include <QAbstractButton>

#include <functional>
#include <optional>

namespace tolvane {

// The control that records a global shortcut: it shows the current combination and, once clicked
// or pressed (Space, Return), takes the next key pressed with Ctrl or Alt (or a function key on its
// own) as the new one. Escape or leaving the control stops recording without a change; Backspace or
// Delete while recording clears the shortcut. Like the switches it is bound to a value it does not
// own: it asks through `recorded` and shows what the owner sets with `setCombination`. While it
// records it holds the keyboard, so that it sees combinations other programs have taken too.
class ShortcutRecorder final : public QAbstractButton {
    Q_OBJECT
public:
    using LayoutCharacter = std::function<std::optional<QString>(quint32 x11KeyCode)>;

    // `layoutCharacter` names character keys by what the keyboard layout types on them.
    explicit ShortcutRecorder(LayoutCharacter layoutCharacter = currentLayoutCharacter, QWidget* parent = nullptr);

    std::optional<KeyCombination> combination() const { return m_combination; }
    void setCombination(const std::optional<KeyCombination>& combination);
    bool isRecording() const { return m_recording; }
    // Names the control for screen readers; the current shortcut is read after it.
    void setAccessibleLabel(const QString& label);
    // The text shown: the combination, the keys held so far while recording, or a prompt.
    QString shownText() const;

    // Whether a key press may become a global shortcut: a known key with Ctrl or Alt, or a
    // function key alone, so that a plain letter can never take over typing everywhere.
    static bool isAcceptable(const KeyCombination& combination);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void recorded(const std::optional<KeyCombination>& combination);

protected:
    void nextCheckState() override {}
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void startRecording();
    void stopRecording();
    void refreshAccessibleName();

    LayoutCharacter m_layoutCharacter;
    std::optional<KeyCombination> m_combination;
    bool m_recording = false;
    Qt::KeyboardModifiers m_held;
    QString m_label;
};

} // namespace tolvane
