/*
 * Backs the translation library in tests: a save replaces a public member and the matching load
 * hands it back, so a test can fill or inspect either one directly.
 */
#pragma once

#include "core/TranslationLibraryStorage.h"

namespace tolvane::test {

// Keeps the library's collections in memory; a test can make the next writes fail.
class MemoryLibraryStorage final : public TranslationLibraryStorage {
public:
    QStringList favorites;
    std::optional<QByteArray> saved;
    // Checked before anything is assigned, so a refused save leaves the earlier contents in place.
    // It lasts until set back, and loads ignore it.
    bool failsWrites = false;

    StorageResult<QStringList> loadFavorites() const override { return favorites; }
    StorageResult<std::optional<QByteArray>> loadSaved() const override { return saved; }
    std::optional<TranslationStorageError> saveFavorites(const QStringList& ids) override {
        if (failsWrites) return TranslationStorageError::writeNotAccepted;
        favorites = ids;
        return std::nullopt;
    }
    std::optional<TranslationStorageError> saveSaved(const QByteArray& data) override {
        if (failsWrites) return TranslationStorageError::writeNotAccepted;
        saved = data;
        return std::nullopt;
    }
};

} // namespace tolvane::test
