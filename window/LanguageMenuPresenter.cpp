#include "window/LanguageMenuPresenter.h"

#include "window/LanguageMenu.h"
#include "window/LanguagePicker.h"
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
        // Qt hides the menu before it triggers the chosen line; the completion waits a turn so
        // that it runs after the choice.
        QObject::connect(menu, &QMenu::aboutToHide, menu,
                         [completion] { QTimer::singleShot(0, [completion] { completion(); }); });
        // Below the label, like the menu a click on the picker opens.
        menu->popup(anchor->mapToGlobal(LanguagePicker::menuPosition(*anchor)));
    }};
}

} // namespace tolvane
