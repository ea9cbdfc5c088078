#pragma once

#include "core/TranslationLibraryStorage.h"

#include <QString>

#include <memory>

class QFileSystemWatcher;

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
    ~DefaultsTranslationLibraryStorage() override;

    StorageResult<QStringList> loadFavorites() const override;
    StorageResult<std::optional<QByteArray>> loadSaved() const override;
    std::optional<TranslationStorageError> saveFavorites(const QStringList& ids) override;
    std::optional<TranslationStorageError> saveSaved(const QByteArray& data) override;
    bool exclusively(const std::function<void()>& change) override;
    // Another Tolvane of the same user (a second display, the same home on another machine) or an
    // editor may change the file.
    void watch(std::function<void()> changed) override;
    std::optional<QString> problem() const override;
    std::optional<QString> writeFailure() const override;
    QString location() const override;

private:
    UserDefaults& m_defaults;
    QString m_favoritesKey;
    QString m_savedKey;
    std::unique_ptr<QFileSystemWatcher> m_watcher;
};

} // namespace tolvane
