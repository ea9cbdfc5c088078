/*
 * Builds the translation items and ties each to one PanelKeyCommand. The commands source is the
 * only link to the focused window: refresh() asks it to enable or disable the items, and a
 * triggered item asks it again before acting. Nothing the source returns is kept between calls.
 */
#include "shell/TranslationMenu.h"

namespace tolvane {

TranslationMenu::TranslationMenu(CommandsSource focusedCommands, QWidget* parent)
    : StyledMenu(QStringLiteral("Translation"), parent), m_focusedCommands(std::move(focusedCommands)) {
    m_swap = addCommand(QStringLiteral("Swap Languages"), QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_X),
                        PanelKeyCommand::swap);
    m_chooseSource = addCommand(QStringLiteral("Choose Source Language…"), QKeySequence(Qt::CTRL | Qt::Key_1),
                                PanelKeyCommand::chooseSource);
    m_chooseTarget = addCommand(QStringLiteral("Choose Target Language…"), QKeySequence(Qt::CTRL | Qt::Key_2),
                                PanelKeyCommand::chooseTarget);
    addSeparator();
    m_copy = addCommand(QStringLiteral("Copy Full Translation"),
                        QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_C), PanelKeyCommand::copyTranslation);
    connect(this, &QMenu::aboutToShow, this, &TranslationMenu::refresh);
    // The source is called already here, so it must be callable when the menu is built; an empty
    // std::function would throw.
    refresh();
}

QAction* TranslationMenu::addCommand(const QString& title, const QKeySequence& keys,
                                     PanelKeyCommand command) {
    QAction* action = addAction(title);
    action->setShortcut(keys);
    // A held key must not swap back and forth or open menu after menu.
    action->setAutoRepeat(false);
    // Asking at the moment of the click makes the command reach the view focused now, not the one
    // the last refresh() saw.
    connect(action, &QAction::triggered, this, [this, command] {
        if (const auto commands = m_focusedCommands(); commands && commands->perform)
            commands->perform(command);
    });
    return action;
}

void TranslationMenu::refresh() {
    const auto commands = m_focusedCommands();
    m_swap->setEnabled(commands && commands->canSwap);
    m_chooseSource->setEnabled(commands && commands->canChooseLanguage);
    m_chooseTarget->setEnabled(commands && commands->canChooseLanguage);
    m_copy->setEnabled(commands && commands->canCopy);
}

} // namespace tolvane
