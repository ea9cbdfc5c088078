#include "window/LanguageMenu.h"

#include "window/design/StyledMenu.h"

namespace tolvane {

namespace {

template <class... Ts> struct Overloaded : Ts... { using Ts::operator()...; };

void addLanguage(QMenu& menu, const LanguageMenuModel::Entry& entry,
                 const std::function<void(const TranslationLanguage&)>& select) {
    QAction* action = menu.addAction(entry.language.englishName());
    // Only the chosen language is checkable: the desktop style draws an empty box beside every
    // other checkable line, where the menu should show a single tick.
    action->setCheckable(entry.isSelected);
    action->setChecked(entry.isSelected);
    action->setEnabled(entry.isEnabled);
    // Choosing the ticked line again is harmless: the view ignores an unchanged pair.
    QObject::connect(action, &QAction::triggered, &menu,
                     [select, language = entry.language] { select(language); });
}

} // namespace

void fillLanguageMenu(QMenu& menu, const LanguageMenuModel& model,
                      const std::function<void(const TranslationLanguage&)>& select,
                      const std::function<void()>& manageLanguages) {
    menu.clear();
    for (const auto& item : model.items) {
        std::visit(
            Overloaded{
                [&](const LanguageMenuModel::Item::Language& line) { addLanguage(menu, line.entry, select); },
                [&](const LanguageMenuModel::Item::Other& other) {
                    auto* submenu = new StyledMenu(QStringLiteral("Other Languages"), &menu);
                    menu.addMenu(submenu);
                    for (const auto& entry : other.entries)
                        addLanguage(*submenu, entry, select);
                },
                [&](const LanguageMenuModel::Item::Divider&) { menu.addSeparator(); },
                [&](const LanguageMenuModel::Item::Loading&) {
                    menu.addAction(QStringLiteral("Loading languages…"))->setEnabled(false);
                },
                [&](const LanguageMenuModel::Item::Manage&) {
                    QObject::connect(menu.addAction(QStringLiteral("Manage Translation Languages…")),
                                     &QAction::triggered, &menu, [manageLanguages] { manageLanguages(); });
                },
            },
            item.kind);
    }
}

} // namespace tolvane
