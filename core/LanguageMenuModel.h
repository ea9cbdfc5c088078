#pragma once

#include "core/TranslationDirection.h"
#include "core/TranslationLanguage.h"

#include <QList>

#include <variant>

namespace tolvane {

class TranslationLanguageCatalog;

// The lines of a language menu, shared by the language pickers and the menus that Ctrl+1 and
// Ctrl+2 pop up: the keyboard languages, the side's own language, suggestions, the other languages
// in a submenu, a loading line before the catalog is filled, and the way to manage languages.
struct LanguageMenuModel {
    enum class Side { source, target };

    struct Entry {
        TranslationLanguage language;
        bool isSelected; // the side's current language, shown ticked
        bool isEnabled;  // the other side's language is disabled while swapping is not allowed
        bool operator==(const Entry&) const = default;
    };

    struct Item {
        struct Language {
            Entry entry;
            bool operator==(const Language&) const = default;
        };
        struct Other { // the submenu "Other Languages"
            QList<Entry> entries;
            bool operator==(const Other&) const = default;
        };
        struct Divider {
            bool operator==(const Divider&) const = default;
        };
        struct Loading { // "Loading languages…"
            bool operator==(const Loading&) const = default;
        };
        struct Manage { // "Manage Translation Languages…"
            bool operator==(const Manage&) const = default;
        };
        std::variant<Language, Other, Divider, Loading, Manage> kind;
        bool operator==(const Item&) const = default;
    };

    QList<Item> items;

    static LanguageMenuModel makeItems(const TranslationLanguageCatalog& catalog,
                                       const TranslationDirection& direction, Side side, bool canSwap);
    static LanguageMenuModel makeItems(const QList<TranslationLanguage>& supported,
                                       const QList<TranslationLanguage>& keyboard,
                                       const TranslationDirection& direction, Side side, bool canSwap);

    // The pair after choosing `language` on `side`: the other side's language reverses the pair.
    static TranslationDirection choose(const TranslationDirection& direction, Side side,
                                       const TranslationLanguage& language);

    bool operator==(const LanguageMenuModel&) const = default;
};

} // namespace tolvane
