#pragma once

#include "core/SavedTranslation.h"
#include "core/TranslationDirection.h"
#include "core/TranslationLibraryStorage.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace tolvane {

// The user's favourite pairs and saved translations, shared by both translation windows. Every
// change is written through the storage before it is adopted; a collection whose stored form could
// not be read is never written, so the user's data stays as it was until a later load succeeds.
class TranslationLibrary : public QObject {
    Q_OBJECT

public:
    // The answer of a save or a removal.
    struct Change {
        enum class Kind { saved, alreadySaved, removed, notSaved, failure };
        Kind kind;
        QString message; // only for `failure`: why, in words the user can read

        static Change failure(QString message) { return {Kind::failure, std::move(message)}; }
        bool operator==(const Change&) const = default;
    };

    static const QString favoritesLoadMessage;
    static const QString savedLoadMessage;
    static const QString favoritesWriteMessage;
    static const QString savedWriteMessage;

    // Loads both collections at once.
    explicit TranslationLibrary(std::unique_ptr<TranslationLibraryStorage> storage,
                                QObject* parent = nullptr);

    // Over the standard user defaults; lives until the process ends.
    static TranslationLibrary& shared();

    const QSet<TranslationDirection>& favorites() const { return m_favorites; }
    const QList<SavedTranslation>& saved() const { return m_saved; } // newest first
    const std::optional<QString>& savedLoadError() const { return m_savedLoadError; }
    const std::optional<QString>& favoritesLoadError() const { return m_favoritesLoadError; }
    const std::optional<QString>& lastError() const { return m_lastError; }

    // Reads both collections again; a collection that cannot be read keeps what memory holds.
    void load();

    bool toggleFavorite(const TranslationDirection& pair);
    bool isSaved(const SavedTranslation& translation) const;
    Change save(const SavedTranslation& translation);
    Change remove(const SavedTranslation& translation);

    // What the views show for the library: the last error, else a load error.
    std::optional<QString> errorMessage() const;
    // Every failure that stands now (the last error and each load error, once each), followed by
    // where the library is stored; nothing while all is well. A load error stands until the
    // store is mended and loaded again.
    std::optional<QString> failureSummary() const;
    // The same failures without the place, followed by what is wrong with the store.
    QStringList failures() const;
    // Where the library is stored, for messages; empty when the storage names no place.
    QString location() const { return m_storage->location(); }
    // " File: <location>" to end a message with, or nothing.
    static QString locationSuffix(const QString& location);

    // The pair ids as they are stored: one per pair, ascending by code point.
    static QStringList favoriteIDs(const QSet<TranslationDirection>& pairs);

signals:
    void favoritesChanged();
    void savedChanged();
    void savedLoadErrorChanged();
    void favoritesLoadErrorChanged();
    void lastErrorChanged();

private:
    // Answers the list to store, or the answer when nothing is to be stored.
    using SavedEdit =
        std::function<std::variant<Change, QList<SavedTranslation>>(const QList<SavedTranslation>& stored)>;

    // Reads both collections; a load error is set or cleared, `lastError` is left alone.
    void readStored();
    std::optional<QSet<TranslationDirection>> readFavorites();
    std::optional<QList<SavedTranslation>> readSaved();
    // Nothing when `data` holds no valid list.
    std::optional<QList<SavedTranslation>> decodeSaved(const QByteArray& data);
    static bool containsContent(const QList<SavedTranslation>& records, const SavedTranslation& translation);
    // A failed write's message, followed by why the storage says it failed.
    QString writeFailed(const QString& message) const;
    Change changeSaved(const SavedEdit& edit, Change onSuccess);
    Change persistSaved(const QList<SavedTranslation>& list, Change onSuccess);

    void setFavorites(QSet<TranslationDirection> favorites);
    void setSaved(QList<SavedTranslation> saved);
    void setSavedLoadError(std::optional<QString> message);
    void setFavoritesLoadError(std::optional<QString> message);
    void setLastError(std::optional<QString> message);

    std::unique_ptr<TranslationLibraryStorage> m_storage;
    QSet<TranslationDirection> m_favorites;
    QList<SavedTranslation> m_saved;
    // The saved list as last read or written, with its stored form.
    struct StoredList {
        QByteArray data;
        QList<SavedTranslation> records;
    };
    std::optional<StoredList> m_lastDecoded;
    std::optional<QString> m_savedLoadError;
    std::optional<QString> m_favoritesLoadError;
    std::optional<QString> m_lastError;
};

} // namespace tolvane
