#pragma once

#include "core/SavedTranslation.h"
#include "core/TranslationDirection.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>

#include <optional>

// What the main window's sidebar lists in its two sections, decided apart from the widgets.
namespace tolvane::TranslationSidebarListing {

// Rows a section shows until "Show More" is chosen.
inline constexpr qsizetype favoritesShortCount = 5;
inline constexpr qsizetype savedShortCount = 6;

inline const QString favoritesEmptyText = QStringLiteral("Star a language pair to keep it here.");
inline const QString savedEmptyText = QStringLiteral("Save a result with the bookmark.");

// One unfolded section: its rows, the text shown instead of rows, and whether "Show More" follows.
template <typename Row> struct Section {
    QList<Row> rows;
    std::optional<QString> emptyText;
    bool showsMore = false;
};

// The favourite pairs by title, in the user's language's natural order (digits as numbers, case
// ignored). Pairs with equal titles come in no particular order.
QList<TranslationDirection> sortedFavorites(const QSet<TranslationDirection>& favorites);

// A section whose stored data could not be read shows no empty text: the error block explains it.
Section<TranslationDirection> favoritesSection(const QSet<TranslationDirection>& favorites, bool loadFailed,
                                               bool showsAll);
// The saved translations keep the library's order, newest first.
Section<SavedTranslation> savedSection(const QList<SavedTranslation>& saved, bool loadFailed, bool showsAll);

// The saved translation to mark as selected: the first one with the content of the translation on
// show, if any.
std::optional<QUuid> selectedSavedID(const QList<SavedTranslation>& saved,
                                     const std::optional<SavedTranslation>& shown);

// The help of a saved row: the pair, the source and the translation, one to a line.
QString savedTooltip(const SavedTranslation& translation);

} // namespace tolvane::TranslationSidebarListing
