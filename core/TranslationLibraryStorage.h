#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <variant>

namespace tolvane {

enum class TranslationStorageError {
    invalidStoredValue, // wrong type stored, or a favourite id that is no pair
    writeNotAccepted,   // the store refused the write, or did not read back what was written
    duplicateIdentity,  // two saved translations share one identifier
};

template <typename T> using StorageResult = std::variant<T, TranslationStorageError>;

// Where the library keeps its two collections. Every load reads the store afresh; every save is
// checked by reading it back.
class TranslationLibraryStorage {
public:
    virtual ~TranslationLibraryStorage() = default;

    // The stored favourite pair ids, in stored order; empty when nothing is stored.
    virtual StorageResult<QStringList> loadFavorites() const = 0;
    // The stored saved-translations JSON; nothing when nothing is stored.
    virtual StorageResult<std::optional<QByteArray>> loadSaved() const = 0;

    // Nothing on success.
    virtual std::optional<TranslationStorageError> saveFavorites(const QStringList& ids) = 0;
    virtual std::optional<TranslationStorageError> saveSaved(const QByteArray& data) = 0;

    // Runs `change` with no other writer of the store in between, so that a collection read,
    // changed and written back inside it cannot drop what another Tolvane on the same store wrote
    // meanwhile. False, without running it, when the store cannot be had.
    virtual bool exclusively(const std::function<void()>& change) {
        change();
        return true;
    }

    // From now on, calls `changed` on this thread whenever the stored collections may have been
    // changed by someone else; nothing for a store that only this program sees.
    virtual void watch(std::function<void()> /*changed*/) {}

    // What is wrong with the store as a whole, in words the user can act on ("The settings file is
    // damaged at line 3: …"); nothing while it can be read.
    virtual std::optional<QString> problem() const { return std::nullopt; }

    // Why the last save or `exclusively` failed, in words the user can act on ("The settings file
    // could not be written: the disk is full."); nothing when the store cannot tell.
    virtual std::optional<QString> writeFailure() const { return std::nullopt; }

    // Where the collections live, for messages that send the user there; empty when it is no
    // place the user can open.
    virtual QString location() const { return {}; }
};

} // namespace tolvane
