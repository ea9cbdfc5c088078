#include "core/DefaultsTranslationLibraryStorage.h"

#include "platform/UserDefaults.h"

namespace tolvane {

DefaultsTranslationLibraryStorage::DefaultsTranslationLibraryStorage(UserDefaults& defaults,
                                                                     QString favoritesKey, QString savedKey)
    : m_defaults(defaults), m_favoritesKey(std::move(favoritesKey)), m_savedKey(std::move(savedKey)) {}

// A settings file that could not be read holds the user's data we cannot see; treating it as empty
// would show an empty library as if nothing had been stored.
StorageResult<QStringList> DefaultsTranslationLibraryStorage::loadFavorites() const {
    if (m_defaults.loadError()) return TranslationStorageError::invalidStoredValue;
    if (!m_defaults.contains(m_favoritesKey)) return QStringList();
    if (auto ids = m_defaults.value<QStringList>(m_favoritesKey)) return *ids;
    return TranslationStorageError::invalidStoredValue;
}

StorageResult<std::optional<QByteArray>> DefaultsTranslationLibraryStorage::loadSaved() const {
    if (m_defaults.loadError()) return TranslationStorageError::invalidStoredValue;
    if (!m_defaults.contains(m_savedKey)) return std::optional<QByteArray>();
    if (auto data = m_defaults.value<QByteArray>(m_savedKey)) return std::optional<QByteArray>(*data);
    return TranslationStorageError::invalidStoredValue;
}

std::optional<TranslationStorageError>
DefaultsTranslationLibraryStorage::saveFavorites(const QStringList& ids) {
    if (!m_defaults.set(m_favoritesKey, ids)) return TranslationStorageError::writeNotAccepted;
    const auto stored = loadFavorites();
    if (const auto* error = std::get_if<TranslationStorageError>(&stored)) return *error;
    if (std::get<QStringList>(stored) != ids) return TranslationStorageError::writeNotAccepted;
    return std::nullopt;
}

std::optional<TranslationStorageError> DefaultsTranslationLibraryStorage::saveSaved(const QByteArray& data) {
    if (!m_defaults.set(m_savedKey, data)) return TranslationStorageError::writeNotAccepted;
    const auto stored = loadSaved();
    if (const auto* error = std::get_if<TranslationStorageError>(&stored)) return *error;
    if (std::get<std::optional<QByteArray>>(stored) != data) return TranslationStorageError::writeNotAccepted;
    return std::nullopt;
}

QString DefaultsTranslationLibraryStorage::location() const {
    return m_defaults.filePath();
}

} // namespace tolvane
