/*
 * Keeps the favourite pairs and the saved translations in memory in step with a storage that other
 * instances may also write. Data read from the storage passes through readFavorites and readSaved
 * to the setters, which emit a signal when a value differs. A change needs its collection's load
 * error to be clear; it then reads, edits and writes inside one exclusively call, and memory takes
 * the edited collection only after the write is accepted. Failures are held in three separate
 * texts, one for the last action and one per collection, which errorMessage and failures combine
 * for display.
 */
#include "core/TranslationLibrary.h"

#include "core/DefaultsTranslationLibraryStorage.h"
#include "platform/UserDefaults.h"

#include <QUuid>

#include <algorithm>

namespace tolvane {

const QString TranslationLibrary::favoritesLoadMessage =
    QStringLiteral("Favorite pairs could not be loaded. Original data is preserved.");
const QString TranslationLibrary::savedLoadMessage =
    QStringLiteral("Saved translations could not be loaded. Original data is preserved.");
const QString TranslationLibrary::favoritesWriteMessage =
    QStringLiteral("Could not update favorite pairs. Try again.");
const QString TranslationLibrary::savedWriteMessage =
    QStringLiteral("Could not update saved translations. Try again.");

namespace {

// The field is set before the signal goes out, so a slot that reads the library sees the new
// value. An equal value ends here without a signal, so reloading unchanged data stays silent.
template <typename T>
void assignAndNotify(T& field, T value, TranslationLibrary* library, void (TranslationLibrary::*changed)()) {
    if (field == value) return;
    field = std::move(value);
    emit(library->*changed)();
}

// Ids have to be unique within the list: decodeSaved refuses a list with two equal ids as a whole
// instead of picking one of the records.
bool hasDuplicateIdentity(const QList<SavedTranslation>& records) {
    QSet<QUuid> seen;
    seen.reserve(records.size());
    for (const SavedTranslation& record : records) {
        if (seen.contains(record.id)) return true;
        seen.insert(record.id);
    }
    return false;
}

} // namespace

TranslationLibrary::TranslationLibrary(std::unique_ptr<TranslationLibraryStorage> storage, QObject* parent)
    : QObject(parent), m_storage(std::move(storage)) {
    load();
    // Another Tolvane of the same user shows its changes here as they happen; a message of this
    // instance's own stays until its next change or load.
    m_storage->watch([this] { readStored(); });
}

TranslationLibrary& TranslationLibrary::shared() {
    // Built on the first call, not at program start; later calls return the same object.
    static TranslationLibrary library(
        std::make_unique<DefaultsTranslationLibraryStorage>(UserDefaults::standard()));
    return library;
}

void TranslationLibrary::load() {
    setLastError(std::nullopt);
    readStored();
}

void TranslationLibrary::readStored() {
    // The two collections are independent: when one cannot be read, its setter is skipped and the
    // other is still refreshed.
    if (auto favorites = readFavorites()) setFavorites(std::move(*favorites));
    if (auto saved = readSaved()) setSaved(std::move(*saved));
}

std::optional<QSet<TranslationDirection>> TranslationLibrary::readFavorites() {
    const auto storedIDs = m_storage->loadFavorites();
    const auto* ids = std::get_if<QStringList>(&storedIDs);
    if (!ids) {
        setFavoritesLoadError(favoritesLoadMessage);
        return std::nullopt;
    }
    QSet<TranslationDirection> pairs;
    // One bad id refuses the whole set. If it were skipped instead, the next toggle would write
    // the list back without it and lose what was stored. Ids that parse to the same pair collapse
    // into one entry.
    for (const QString& id : *ids) {
        const auto pair = TranslationDirection::fromID(id);
        // "v2|en|EN" parses to English to English, which would be stored back as "v2|en|en",
        // an id that does not parse: one later toggle would make every favourite unreadable.
        if (!pair || pair->source == pair->target) {
            setFavoritesLoadError(favoritesLoadMessage);
            return std::nullopt;
        }
        pairs.insert(*pair);
    }
    setFavoritesLoadError(std::nullopt);
    return pairs;
}

std::optional<QList<SavedTranslation>> TranslationLibrary::readSaved() {
    const auto storedData = m_storage->loadSaved();
    // Three cases follow: a storage error leaves this pointer null and records without a value, an
    // inner nullopt becomes an empty list, and bytes go to the decoder. A storage error and a
    // refused decode both end as the load error.
    const auto* data = std::get_if<std::optional<QByteArray>>(&storedData);
    std::optional<QList<SavedTranslation>> records;
    if (data && !*data) {
        records.emplace(); // nothing stored yet
    } else if (data) {
        records = decodeSaved(**data);
    }
    setSavedLoadError(records ? std::nullopt : std::optional(savedLoadMessage));
    return records;
}

std::optional<QList<SavedTranslation>> TranslationLibrary::decodeSaved(const QByteArray& data) {
    // Every change reads the list afresh, which mostly holds what was last read or written:
    // decoding ten thousand translations again would cost more than the save itself.
    if (m_lastDecoded && (data.isSharedWith(m_lastDecoded->data) || data == m_lastDecoded->data))
        return m_lastDecoded->records;
    const auto decoded = SavedTranslation::decodeList(data);
    if (!decoded || hasDuplicateIdentity(*decoded)) return std::nullopt;
    // Replaced only after a list was accepted, so the bytes and the records kept here belong
    // together; a refused list leaves the earlier entry in place.
    m_lastDecoded = {data, *decoded};
    return *decoded;
}

bool TranslationLibrary::toggleFavorite(const TranslationDirection& pair) {
    if (m_favoritesLoadError) {
        setLastError(m_favoritesLoadError);
        return false;
    }
    // What the user asked for is what the star showed them; it is applied to the pairs as they are
    // stored now, which another Tolvane may have changed.
    const bool starring = !m_favorites.contains(pair);
    bool toggled = false;
    const bool held = m_storage->exclusively([&] {
        auto favorites = readFavorites();
        if (!favorites) {
            setLastError(m_favoritesLoadError);
            return;
        }
        // The direction was fixed before the fresh read. If memory lacks the pair but another
        // instance has starred it meanwhile, starring is true, the insert changes nothing and the
        // pair stays a favourite; flipping the stored state would have removed it.
        if (starring)
            favorites->insert(pair);
        else
            favorites->remove(pair);
        // saveFavorites answers with an error, so a true condition means failure. m_favorites then
        // stays as it was, in line with the false result.
        if (m_storage->saveFavorites(favoriteIDs(*favorites))) {
            setLastError(writeFailed(favoritesWriteMessage));
            return;
        }
        setFavorites(std::move(*favorites));
        setLastError(std::nullopt);
        toggled = true;
    });
    // held tells only whether the lambda ran. A failure inside it has already set its own message,
    // and toggled is still false in both cases.
    if (!held) setLastError(writeFailed(favoritesWriteMessage));
    return toggled;
}

bool TranslationLibrary::isSaved(const SavedTranslation& translation) const {
    return containsContent(m_saved, translation);
}

bool TranslationLibrary::containsContent(const QList<SavedTranslation>& records,
                                         const SavedTranslation& translation) {
    return std::any_of(records.begin(), records.end(),
                       [&](const SavedTranslation& record) { return record.hasSameContent(translation); });
}

// The lambda answers either a Change, which ends the operation without a write, or the full list
// to store. Content decides whether the translation is already there, so the same content under
// another id is not added twice.
TranslationLibrary::Change TranslationLibrary::save(const SavedTranslation& translation) {
    return changeSaved(
        [&](const QList<SavedTranslation>& stored) -> std::variant<Change, QList<SavedTranslation>> {
            if (containsContent(stored, translation)) return Change{Change::Kind::alreadySaved, {}};
            SavedTranslation record = translation;
            const bool idTaken =
                std::any_of(stored.begin(), stored.end(),
                            [&](const SavedTranslation& saved) { return saved.id == record.id; });
            // Here the content is new but its id belongs to another record. Stored unchanged, the
            // duplicate would make decodeSaved refuse the entire list when it is next decoded.
            if (idTaken) record.id = QUuid::createUuid();
            // The new record goes in front to keep the newest first: saving X into [A, B] gives
            // [X, A, B].
            QList<SavedTranslation> list;
            list.reserve(stored.size() + 1);
            list.append(record);
            list.append(stored);
            return list;
        },
        {Change::Kind::saved, {}});
}

TranslationLibrary::Change TranslationLibrary::remove(const SavedTranslation& translation) {
    return changeSaved(
        [&](const QList<SavedTranslation>& stored) -> std::variant<Change, QList<SavedTranslation>> {
            if (!containsContent(stored, translation)) return Change{Change::Kind::notSaved, {}};
            QList<SavedTranslation> list = stored;
            // Removal goes by content, not by id, and takes out every record that matches.
            list.removeIf([&](const SavedTranslation& record) { return record.hasSameContent(translation); });
            return list;
        },
        {Change::Kind::removed, {}});
}

TranslationLibrary::Change TranslationLibrary::changeSaved(const SavedEdit& edit, Change onSuccess) {
    if (m_savedLoadError) {
        setLastError(m_savedLoadError);
        return Change::failure(*m_savedLoadError);
    }
    // The list is changed as it is stored now, not as this instance last saw it: another Tolvane
    // on the same settings may have saved or removed translations meanwhile.
    std::optional<Change> answer;
    // Each path through the lambda fills the answer, so it stays empty only when the lambda did
    // not run, and that case returns before the dereference at the end.
    const bool held = m_storage->exclusively([&] {
        auto stored = readSaved();
        if (!stored) {
            setLastError(m_savedLoadError);
            answer = Change::failure(*m_savedLoadError);
            return;
        }
        auto edited = edit(*stored);
        if (auto* unchanged = std::get_if<Change>(&edited)) {
            // Nothing is written, yet the list just read is adopted, so memory catches up with
            // what another instance saved or removed.
            setSaved(std::move(*stored));
            setLastError(std::nullopt);
            answer = *unchanged;
            return;
        }
        answer = persistSaved(std::get<QList<SavedTranslation>>(edited), onSuccess);
    });
    if (!held) {
        setLastError(writeFailed(savedWriteMessage));
        return Change::failure(*m_lastError);
    }
    return *answer;
}

QString TranslationLibrary::writeFailed(const QString& message) const {
    // To be asked right after the failed call, because the storage reports on its latest failure
    // only. The reason is appended after a space, so the general message comes first.
    const auto why = m_storage->writeFailure();
    return why ? message + QLatin1Char(' ') + *why : message;
}

TranslationLibrary::Change TranslationLibrary::persistSaved(const QList<SavedTranslation>& list,
                                                            Change onSuccess) {
    const QByteArray data = SavedTranslation::encodeList(list);
    if (m_storage->saveSaved(data)) {
        setLastError(writeFailed(savedWriteMessage));
        return Change::failure(*m_lastError);
    }
    // Keeping the written bytes with their records lets the next readSaved skip decoding them.
    // This comes before setSaved, whose signal may run slots that read again.
    m_lastDecoded = {data, list};
    setSaved(list);
    setLastError(std::nullopt);
    return onSuccess;
}

std::optional<QString> TranslationLibrary::errorMessage() const {
    if (m_lastError) return m_lastError;
    if (m_savedLoadError) return m_savedLoadError;
    return m_favoritesLoadError;
}

QStringList TranslationLibrary::failures() const {
    QStringList failures;
    // toggleFavorite and changeSaved copy a load error into the last error, so two fields can hold
    // the same text; it is listed once.
    for (const auto* failure : {&m_lastError, &m_savedLoadError, &m_favoritesLoadError})
        if (*failure && !failures.contains(**failure)) failures << **failure;
    // What is wrong with the file, so that the user can mend it.
    if (!failures.isEmpty()) {
        // Asked only when a failure stands, so an empty list keeps meaning that there is nothing
        // to report.
        if (const auto problem = m_storage->problem()) failures << *problem;
    }
    return failures;
}

std::optional<QString> TranslationLibrary::failureSummary() const {
    const QStringList standing = failures();
    if (standing.isEmpty()) return std::nullopt;
    // The suffix brings its own leading space: failures "A" and "B" with location "/x" give "A B
    // File: /x".
    return standing.join(QLatin1Char(' ')) + locationSuffix(location());
}

QString TranslationLibrary::locationSuffix(const QString& location) {
    return location.isEmpty() ? QString() : QStringLiteral(" File: ") + location;
}

// A QSet has no fixed iteration order, so sorting is what makes equal sets produce equal lists.
// The order differs from plain QString comparison beyond U+FFFF: U+10000 starts with the UTF-16
// unit D800 and would sort before U+FF5E, while in UTF-8 it starts with F0 and sorts after EF.
QStringList TranslationLibrary::favoriteIDs(const QSet<TranslationDirection>& pairs) {
    QStringList ids;
    ids.reserve(pairs.size());
    for (const TranslationDirection& pair : pairs)
        ids.append(pair.id());
    // Stored ids are ordered by code point, which UTF-8 byte order follows and UTF-16 does not.
    std::sort(ids.begin(), ids.end(),
              [](const QString& a, const QString& b) { return a.toUtf8() < b.toUtf8(); });
    return ids;
}

void TranslationLibrary::setFavorites(QSet<TranslationDirection> favorites) {
    assignAndNotify(m_favorites, std::move(favorites), this, &TranslationLibrary::favoritesChanged);
}

void TranslationLibrary::setSaved(QList<SavedTranslation> saved) {
    assignAndNotify(m_saved, std::move(saved), this, &TranslationLibrary::savedChanged);
}

void TranslationLibrary::setSavedLoadError(std::optional<QString> message) {
    assignAndNotify(m_savedLoadError, std::move(message), this, &TranslationLibrary::savedLoadErrorChanged);
}

void TranslationLibrary::setFavoritesLoadError(std::optional<QString> message) {
    assignAndNotify(m_favoritesLoadError, std::move(message), this,
                    &TranslationLibrary::favoritesLoadErrorChanged);
}

// The same message set twice in a row emits one signal only, unless it was cleared in between.
void TranslationLibrary::setLastError(std::optional<QString> message) {
    assignAndNotify(m_lastError, std::move(message), this, &TranslationLibrary::lastErrorChanged);
}

} // namespace tolvane
