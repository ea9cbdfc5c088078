/*
 * Builds the contents of the sidebar's sections from the favourites, the saved translations and
 * whether each could be loaded. Both section builders hand their rows to one template, which picks
 * the empty text and shortens the list; favourites are sorted first because a set has no order. No
 * state is kept, so a changed set or list needs a new call.
 */
#include "window/sidebar/TranslationSidebarListing.h"

#include <QCollator>

#include <algorithm>

namespace tolvane::TranslationSidebarListing {

namespace {

template <typename Row>
Section<Row> section(QList<Row> rows, qsizetype shortCount, const QString& emptyText, bool loadFailed,
                     bool showsAll) {
    Section<Row> result;
    if (rows.isEmpty() && !loadFailed) result.emptyText = emptyText;
    // With a short count of 6, seven rows become six and `showsMore` is set, while exactly six
    // stay whole without it. `rows` is a copy, so shortening it leaves the caller's list as it
    // was.
    if (!showsAll && rows.size() > shortCount) {
        rows.resize(shortCount);
        result.showsMore = true;
    }
    result.rows = std::move(rows);
    return result;
}

} // namespace

QList<TranslationDirection> sortedFavorites(const QSet<TranslationDirection>& favorites) {
    QCollator collator;
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    QList<TranslationDirection> pairs(favorites.begin(), favorites.end());
    std::sort(pairs.begin(), pairs.end(), [&](const TranslationDirection& a, const TranslationDirection& b) {
        return collator.compare(a.title(), b.title()) < 0;
    });
    return pairs;
}

Section<TranslationDirection> favoritesSection(const QSet<TranslationDirection>& favorites, bool loadFailed,
                                               bool showsAll) {
    return section(sortedFavorites(favorites), favoritesShortCount, favoritesEmptyText, loadFailed, showsAll);
}

Section<SavedTranslation> savedSection(const QList<SavedTranslation>& saved, bool loadFailed, bool showsAll) {
    return section(saved, savedShortCount, savedEmptyText, loadFailed, showsAll);
}

std::optional<QUuid> selectedSavedID(const QList<SavedTranslation>& saved,
                                     const std::optional<SavedTranslation>& shown) {
    if (!shown) return std::nullopt;
    // The match goes by content, so `shown` may carry another id; the id returned is the saved
    // entry's own.
    const auto found = std::find_if(saved.begin(), saved.end(), [&](const SavedTranslation& entry) {
        return entry.hasSameContent(*shown);
    });
    if (found == saved.end()) return std::nullopt;
    return found->id;
}

QString savedTooltip(const SavedTranslation& translation) {
    return translation.direction.title() + u'\n' + translation.source + u'\n' + translation.result;
}

} // namespace tolvane::TranslationSidebarListing
