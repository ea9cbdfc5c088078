/*
 * Checks the language menu as plain data, without any widget. makeItems() turns the supported
 * languages, the keyboard languages, the current pair and the side being chosen into a list of
 * items, which is compared whole, so order and dividers count too. choose() then gives the pair
 * that follows from picking a language on one side.
 */
#include "core/LanguageMenuModel.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using Item = LanguageMenuModel::Item;
using Side = LanguageMenuModel::Side;

TranslationLanguage lang(const char* identifier) {
    return TranslationLanguage{QString::fromLatin1(identifier)};
}
TranslationDirection pair(const char* source, const char* target) {
    return {lang(source), lang(target)};
}

// A language listed directly in the menu; by default it is neither selected nor disabled.
Item line(const char* identifier, bool selected = false, bool enabled = true) {
    return {Item::Language{{lang(identifier), selected, enabled}}};
}
// The group of remaining languages. Its entries are expected enabled and unselected, as the
// current language has a line of its own outside it.
Item others(std::initializer_list<const char*> identifiers) {
    Item::Other other;
    for (const char* identifier : identifiers)
        other.entries.append({lang(identifier), false, true});
    return {other};
}
const Item divider{Item::Divider{}};
const Item loading{Item::Loading{}};
const Item manage{Item::Manage{}};

// Sorted by English name, as the catalog keeps them.
const QList<TranslationLanguage> supported{lang("ca"), lang("en"), lang("fr"), lang("id"),
                                           lang("ja"), lang("ko"), lang("nb"), lang("es")};

// Here side says which end of direction the menu changes; the language at the opposite end is the
// one canSwap may disable.
struct MenuCase {
    const char* name;
    QList<TranslationLanguage> supported;
    QList<TranslationLanguage> keyboard;
    TranslationDirection direction;
    Side side;
    bool canSwap;
    QList<Item> expected;
};

TEST(LanguageMenuModelTest, ListsKeyboardCurrentSuggestedAndOtherLanguagesInOrder) {
    // A language appears once, in the first group that claims it. With en and ja as keyboard
    // languages, the suggestions shrink to id, ko and nb, and ca, fr and es are left for the last
    // group in catalog order. In the case with varieties, en-US is left out altogether because the
    // source is en, though it is a keyboard language; en itself stays, since choosing it swaps the
    // pair.
    const std::vector<MenuCase> cases{
        {"keyboard languages first, the other side's language enabled",
         supported,
         {lang("en"), lang("ja")},
         pair("en", "ja"),
         Side::source,
         true,
         {line("en", true), line("ja"), divider, line("id"), line("ko"), line("nb"),
          others({"ca", "fr", "es"}), divider, manage}},
        {"the other side's language disabled while swapping is not allowed",
         supported,
         {lang("en"), lang("ja")},
         pair("en", "ja"),
         Side::source,
         false,
         {line("en", true), line("ja", false, false), divider, line("id"), line("ko"), line("nb"),
          others({"ca", "fr", "es"}), divider, manage}},
        {"without keyboard languages the current language leads, with no divider before it",
         supported,
         {},
         pair("en", "ja"),
         Side::target,
         true,
         {line("ja", true), line("id"), line("en"), line("ko"), line("nb"), others({"ca", "fr", "es"}),
          divider, manage}},
        {"a current language that is no keyboard language and no suggestion follows the divider",
         supported,
         {lang("en")},
         pair("en", "fr"),
         Side::target,
         true,
         {line("en"), divider, line("fr", true), line("id"), line("ja"), line("ko"), line("nb"),
          others({"ca", "es"}), divider, manage}},
        {"no variety of the other side's language, though that language itself",
         {lang("en"), lang("en-US"), lang("es"), lang("pt"), lang("pt-BR")},
         {lang("en-US")},
         pair("en", "pt"),
         Side::target,
         true,
         {line("pt", true), line("en"), others({"es", "pt-BR"}), divider, manage}},
        {"before the catalog's first refresh",
         {},
         {},
         pair("id", "en"),
         Side::source,
         true,
         {line("id", true), loading, divider, manage}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LanguageMenuModel::makeItems(c.supported, c.keyboard, c.direction, c.side, c.canSwap).items,
                  c.expected);
    }
}

TEST(LanguageMenuModelTest, ChoosingTheOtherSidesLanguageReversesThePair) {
    struct ChoiceCase {
        Side side;
        const char* chosen;
        TranslationDirection expected;
    };
    // Starting from en to ja, choosing ja as the source would give ja on both sides, so the pair
    // turns into ja to en. Choosing ko meets no such clash and replaces the source alone, giving
    // ko to ja.
    const std::vector<ChoiceCase> cases{
        {Side::source, "ja", pair("ja", "en")},
        {Side::source, "ko", pair("ko", "ja")},
        {Side::target, "en", pair("ja", "en")},
        {Side::target, "id", pair("en", "id")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        EXPECT_EQ(LanguageMenuModel::choose(pair("en", "ja"), c.side, lang(c.chosen)), c.expected);
    }
}

} // namespace
} // namespace tolvane
