#include "window/LanguageMenuPresenter.h"

#include "window/LanguageMenu.h"
#include "window/design/StyledMenu.h"

#include <QMenu>
#include <QTimer>

namespace tolvane {

LanguageMenuPresenter LanguageMenuPresenter::live(std::function<void()> manageLanguages) {
    return {[manageLanguages](LanguageMenuModel::Side, const LanguageMenuModel& model, QWidget* anchor,
                              Select select, Completion completion) {
        auto* menu = new StyledMenu(anchor);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        fillLanguageMenu(*menu, model, select, manageLanguages);
        QAction* ticked = nullptr;
        for (QAction* action : menu->actions())
            if (action->isChecked()) ticked = action;
        // Qt hides the menu before it triggers the chosen line; the completion waits a turn so
        // that it runs after the choice.
        QObject::connect(menu, &QMenu::aboutToHide, menu,
                         [completion] { QTimer::singleShot(0, [completion] { completion(); }); });
        menu->popup(anchor->mapToGlobal(QPoint(0, 0)), ticked);
    }};
}

} // namespace tolvane
