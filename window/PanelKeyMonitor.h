#pragma once

#include "window/TranslationCommands.h"

#include <QWidget>

#include <functional>

namespace tolvane {

class CurrentKeyboardLayout;

// Turns a translation view's four command keys into `PanelKeyCommand`s: Ctrl+Shift+X swaps,
// Ctrl+Shift+C copies the whole translation, Ctrl+1 and Ctrl+2 open the language menus. It claims
// them before any menu or shortcut sees them (the Translation menu carries the same keys), and only
// for key presses aimed at its own window while that window is active, so the main window's and the
// Quick Panel's monitors never act on one press.
//
// The digits go by key position, whatever the layout prints there (AZERTY types "&" on the 1 key);
// X and C go by the letter the current layout types with Ctrl held (on Dvorak, another key). A held
// key acts once: its repeats are swallowed. While an input method composes, every key is left to it.
//
// An invisible child of the translation view; releasing it removes its event filter with it.
class PanelKeyMonitor : public QWidget {
    Q_OBJECT
public:
    // X key codes of the 1 and 2 keys, the same in every layout.
    static constexpr quint32 oneKey = 10;
    static constexpr quint32 twoKey = 11;
    // Where X and C sit on a US keyboard: used when the layout cannot be read or types no X or C.
    static constexpr quint32 ansiXKey = 53;
    static constexpr quint32 ansiCKey = 54;

    struct CommandKeyCodes {
        quint32 x = ansiXKey;
        quint32 c = ansiCKey;
    };
    // The keys that type "x" and "c" with Ctrl held in `layout`.
    static CommandKeyCodes commandKeyCodes(CurrentKeyboardLayout& layout);

    // `isComposing` is the view's own flag that its editor is composing text.
    PanelKeyMonitor(QWidget* parent, std::function<bool()> isComposing,
                    std::function<void(PanelKeyCommand)> perform,
                    CurrentKeyboardLayout& layout = sharedLayout());
    ~PanelKeyMonitor() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static CurrentKeyboardLayout& sharedLayout();
    std::optional<PanelKeyCommand> commandFor(QObject* receiver, const QEvent* event) const;
    bool isComposing() const;

    std::function<bool()> m_isComposing;
    std::function<void(PanelKeyCommand)> m_perform;
    CurrentKeyboardLayout& m_layout;
};

} // namespace tolvane
