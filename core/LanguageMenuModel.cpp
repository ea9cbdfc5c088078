/*
 * Builds the lines of a language menu for one side of a translation pair, and works out the pair
 * that follows from a choice. The catalog overload only hands its two lists to the list overload,
 * which filters both against the other side's language and then appends lines in the order they
 * are shown. Nothing is kept between calls, so a menu reflects the pair and lists it was built
 * from and has to be built again after either changes.
 */
#include "core/LanguageMenuModel.h"

#include "core/TranslationLanguageCatalog.h"

namespace tolvane {

LanguageMenuModel LanguageMenuModel::makeItems(const TranslationLanguageCatalog& catalog,
                                               const TranslationDirection& direction, Side side,
                                               bool canSwap) {
    return makeItems(catalog.supported(), catalog.keyboard(), direction, side, canSwap);
}

LanguageMenuModel LanguageMenuModel::makeItems(const QList<TranslationLanguage>& supported,
                                               const QList<TranslationLanguage>& keyboard,
                                               const TranslationDirection& direction, Side side,
                                               bool canSwap) {
    const TranslationLanguage& current = side == Side::source ? direction.source : direction.target;
    const TranslationLanguage& other = side == Side::source ? direction.target : direction.source;
    // With canSwap false only the other side's language is disabled, because picking it is what
    // makes choose() reverse the pair. For en to ca on the source side, ca is then listed but
    // disabled.
    const auto entry = [&](const TranslationLanguage& language) {
        return Entry{language, language == current, canSwap || language != other};
    };
    // English next to English (United States) translates nothing: a variety of the other side's
    // language is no choice, though that language itself is (choosing it swaps).
    const auto offered = [&](const QList<TranslationLanguage>& languages) {
        // The current language passes even when it shares the other side's code, so a keyboard
        // language in use keeps its ticked place above the divider.
        QList<TranslationLanguage> kept;
        for (const TranslationLanguage& language : languages)
            if (language == other || language == current || language.languageCode() != other.languageCode())
                kept << language;
        return kept;
    };

    LanguageMenuModel model;
    const QList<TranslationLanguage> shownKeyboard = offered(keyboard);
    const QList<TranslationLanguage> shownSupported = offered(supported);
    for (const auto& language : shownKeyboard)
        model.items.append({Item::Language{entry(language)}});
    // Without keyboard lines there is nothing to separate, and the menu would open with a divider.
    if (!shownKeyboard.isEmpty()) model.items.append({Item::Divider{}});
    // Added whether or not the catalog lists it, so the current language has a line even while
    // both lists are empty.
    if (!shownKeyboard.contains(current)) model.items.append({Item::Language{entry(current)}});

    for (const auto& language : TranslationLanguageCatalog::suggestions(shownSupported, shownKeyboard, current))
        model.items.append({Item::Language{entry(language)}});

    Item::Other others;
    for (const auto& language : TranslationLanguageCatalog::otherLanguages(shownSupported, shownKeyboard, current))
        others.entries.append(entry(language));
    // An empty submenu is left out altogether.
    if (!others.entries.isEmpty()) model.items.append({others});

    // This tests the unfiltered list: a filled catalog whose languages were all filtered out is
    // not shown as loading.
    if (supported.isEmpty()) model.items.append({Item::Loading{}});
    model.items.append({Item::Divider{}});
    model.items.append({Item::Manage{}});
    return model;
}

// Does not know about canSwap; that rule reaches the menu only through isEnabled on the entry.
TranslationDirection LanguageMenuModel::choose(const TranslationDirection& direction, Side side,
                                               const TranslationLanguage& language) {
    if (side == Side::source) {
        // Setting only this side would give the same language twice. With en to ca, choosing ca as
        // the source gives ca to en.
        if (language == direction.target) return {direction.target, direction.source};
        return {language, direction.target};
    }
    if (language == direction.source) return {direction.target, direction.source};
    return {direction.source, language};
}

} // namespace tolvane
