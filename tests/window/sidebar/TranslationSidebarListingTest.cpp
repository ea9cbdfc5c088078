/*
 * Tests the rules that turn favourites and saved translations into the sidebar's rows, without any
 * widget. A section cuts its rows to a limit until Show More is used, and carries an explanatory
 * text when it is empty but loaded. Favourites come as an unordered set and have to be sorted;
 * saved translations keep the order they are given in. The remaining tests cover which saved row
 * counts as selected and what its tooltip says.
 */
#include "window/sidebar/TranslationSidebarListing.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace Listing = TranslationSidebarListing;

TranslationDirection pair(const char* source, const char* target) {
    return {TranslationLanguage{source}, TranslationLanguage{target}};
}

// `count` may be at most 8, the length of the list. The result is a set, so the order here says
// nothing about the order of the rows.
QSet<TranslationDirection> favoritePairs(int count) {
    const QList<TranslationDirection> all{pair("en", "ja"), pair("en", "id"), pair("id", "en"),
                                          pair("ja", "en"), pair("en", "es"), pair("es", "en"),
                                          pair("fr", "en"), pair("de", "en")};
    return QSet<TranslationDirection>(all.begin(), all.begin() + count);
}

// The number in each source and result makes every entry's content different, which the tests of
// order and selection need.
QList<SavedTranslation> savedTranslations(int count) {
    QList<SavedTranslation> list;
    for (int i = 0; i < count; ++i)
        list.append(SavedTranslation::make(pair("en", "es"), QStringLiteral("source %1").arg(i),
                                           QStringLiteral("result %1").arg(i)));
    return list;
}

// One row of a table shared by both sections: how many entries go in, and how many rows and
// whether a Show More button should come out.
struct ShowMoreCase {
    const char* name;
    int count;
    bool showsAll;
    qsizetype rows;
    bool showsMore;
};

TEST(TranslationSidebarListingTest, FavoritesShowFiveRowsBeforeShowMore) {
    // Five is the last count that fits. With six, five rows and the button appear; once everything
    // is shown, all six rows appear and the button goes.
    const std::vector<ShowMoreCase> cases{
        {"none", 0, false, 0, false},
        {"five fit", 5, false, 5, false},
        {"six are cut to five", 6, false, 5, true},
        {"eight are cut to five", 8, false, 5, true},
        {"after Show More all six", 6, true, 6, false},
    };
    for (const auto& c : cases) {
        const auto section = Listing::favoritesSection(favoritePairs(c.count), false, c.showsAll);
        EXPECT_EQ(section.rows.size(), c.rows) << c.name;
        EXPECT_EQ(section.showsMore, c.showsMore) << c.name;
    }
}

TEST(TranslationSidebarListingTest, SavedTranslationsShowSixRowsBeforeShowMore) {
    const std::vector<ShowMoreCase> cases{
        {"none", 0, false, 0, false},
        {"six fit", 6, false, 6, false},
        {"seven are cut to six", 7, false, 6, true},
        {"after Show More all seven", 7, true, 7, false},
    };
    for (const auto& c : cases) {
        const auto saved = savedTranslations(c.count);
        const auto section = Listing::savedSection(saved, false, c.showsAll);
        EXPECT_EQ(section.rows.size(), c.rows) << c.name;
        EXPECT_EQ(section.showsMore, c.showsMore) << c.name;
        // Newest first, as the library holds them.
        EXPECT_EQ(section.rows, saved.mid(0, c.rows)) << c.name;
    }
}

TEST(TranslationSidebarListingTest, UnfavoritingTheFifthOfSixBringsTheSixthUp) {
    auto favorites = favoritePairs(6);
    const auto before = Listing::favoritesSection(favorites, false, false);
    ASSERT_TRUE(before.showsMore);
    // Taken from the full sorted list, since the cut section doesn't contain the sixth entry.
    const auto sixth = Listing::sortedFavorites(favorites).at(5);

    // Removing the last visible row leaves exactly five favourites, so the sixth moves into its
    // place and there is nothing more to show.
    favorites.remove(before.rows.at(4));
    const auto after = Listing::favoritesSection(favorites, false, false);
    EXPECT_EQ(after.rows.size(), 5);
    EXPECT_EQ(after.rows.at(4), sixth);
    EXPECT_FALSE(after.showsMore);
}

TEST(TranslationSidebarListingTest, FavoritesAreOrderedByTitle) {
    const QSet<TranslationDirection> favorites{pair("en", "ja"), pair("en", "id"), pair("id", "en")};
    QStringList titles;
    for (const auto& direction : Listing::sortedFavorites(favorites))
        titles.append(direction.title());
    // The extra parentheses keep the commas in the braces from being read as separate macro
    // arguments.
    EXPECT_EQ(titles, (QStringList{"English → Indonesian", "English → Japanese", "Indonesian → English"}));
}

TEST(TranslationSidebarListingTest, AnEmptySectionExplainsItselfUnlessItFailedToLoad) {
    struct Case {
        const char* name;
        bool loadFailed;
        // Empty means that the section must give no text at all, as happens after a failed load:
        // telling the user to add something would suggest that nothing had been saved.
        std::optional<QString> favorites;
        std::optional<QString> saved;
    };
    const std::vector<Case> cases{
        {"loaded and empty", false, "Star a language pair to keep it here.",
         "Save a result with the bookmark."},
        {"unreadable", true, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Listing::favoritesSection({}, c.loadFailed, false).emptyText, c.favorites) << c.name;
        EXPECT_EQ(Listing::savedSection({}, c.loadFailed, false).emptyText, c.saved) << c.name;
    }
    // A single entry is enough to remove the text.
    EXPECT_EQ(Listing::favoritesSection(favoritePairs(1), false, false).emptyText, std::nullopt);
    EXPECT_EQ(Listing::savedSection(savedTranslations(1), false, false).emptyText, std::nullopt);
}

TEST(TranslationSidebarListingTest, TheSelectedSavedRowIsTheFirstWithTheShownContent) {
    const auto saved = savedTranslations(3);
    auto duplicate = SavedTranslation::make(saved[1].direction, saved[1].source, saved[1].result);
    const QList<SavedTranslation> withDuplicate{saved[0], saved[1], duplicate};

    // The duplicate has the same pair, source and result as `saved[1]`, so the earlier row is
    // selected even though the duplicate itself is in the list.
    EXPECT_EQ(Listing::selectedSavedID(withDuplicate, duplicate), saved[1].id);
    EXPECT_EQ(Listing::selectedSavedID(saved, std::nullopt), std::nullopt);
    // A copy that keeps the id of `saved[2]` but not its result. It must match no row, which shows
    // that the content decides and not the id.
    auto edited = saved[2];
    edited.result += QStringLiteral(" more");
    EXPECT_EQ(Listing::selectedSavedID(saved, edited), std::nullopt);
    auto otherPair = saved[2];
    // The language pair is part of the content too: the same texts in another direction are not
    // the same row.
    otherPair.direction = pair("es", "en");
    EXPECT_EQ(Listing::selectedSavedID(saved, otherPair), std::nullopt);
}

TEST(TranslationSidebarListingTest, ASavedRowsTooltipHasThreeLines) {
    const auto saved = SavedTranslation::make(pair("en", "es"), "Good morning", "Buenos días");
    EXPECT_EQ(Listing::savedTooltip(saved), "English → Spanish\nGood morning\nBuenos días");
}

} // namespace
} // namespace tolvane
