#pragma once

#include "window/design/StyledMenu.h"
#include "window/TranslationCommands.h"

#include <functional>
#include <optional>

namespace tolvane {

// The application's "Translation" menu. Its items act on the translation view of the active window
// and are disabled while that window publishes no commands (the Quick Panel, the settings) or the
// view refuses the command for now. Disabled items also keep their shortcuts from firing.
class TranslationMenu : public StyledMenu {
    Q_OBJECT
public:
    using CommandsSource = std::function<std::optional<TranslationCommands>()>;

    TranslationMenu(CommandsSource focusedCommands, QWidget* parent = nullptr);

    // Reads the focused commands again; call it whenever they may have changed.
    void refresh();

    QAction* swapAction() const { return m_swap; }
    QAction* chooseSourceAction() const { return m_chooseSource; }
    QAction* chooseTargetAction() const { return m_chooseTarget; }
    QAction* copyAction() const { return m_copy; }

private:
    QAction* addCommand(const QString& title, const QKeySequence& keys, PanelKeyCommand command);

    CommandsSource m_focusedCommands;
    QAction* m_swap;
    QAction* m_chooseSource;
    QAction* m_chooseTarget;
    QAction* m_copy;
};

} // namespace tolvane
