#pragma once

#include "core/TranslationLibraryStorage.h"

#include <QString>

namespace tolvane {

class UserDefaults;

// The library's collections in the user defaults: the favourite ids as a list of strings, the saved
// translations as UTF-8 JSON data.
class DefaultsTranslationLibraryStorage final : public TranslationLibraryStorage {
public:
    static constexpr auto kFavoritesKey = "tolvane.favoritePairs";
    static constexpr auto kSavedKey = "tolvane.savedTranslations";

    DefaultsTranslationLibraryStorage(UserDefaults& defaults, QString favoritesKey = kFavoritesKey,
                                      QString savedKey = kSavedKey);

    StorageResult<QStringList> loadFavorites() const override;
    StorageResult<std::optional<QByteArray>> loadSaved() const override;
    std::optional<TranslationStorageError> saveFavorites(const QStringList& ids) override;
    std::optional<TranslationStorageError> saveSaved(const QByteArray& data) override;
    QString location() const override;

private:
    UserDefaults& m_defaults;
    QString m_favoritesKey;
    QString m_savedKey;
};

} // namespace tolvane
