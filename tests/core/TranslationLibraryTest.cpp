/*
 * Checks the rules of the translation library without a disk, using a storage that lives in
 * memory. A test fills `initial`, calls makeLibrary(), which moves it into the library, and from
 * then on steers and inspects the storage through the `storage` pointer. The library loads as it
 * is constructed, so the contents of `initial` are there at once, while later changes to `storage`
 * show only after load() or at the next write. The tests compare three things: the answer to a
 * change, what memory holds afterwards, and what was written.
 */
#include "core/TranslationLibrary.h"

#include <gtest/gtest.h>

#include <vector>

namespace tolvane {
namespace {

// A storage whose answers the test sets; it records what the library writes.
class FakeStorage final : public TranslationLibraryStorage {
public:
    // The load answers hold either a value or an error. By default both collections load without
    // error: an empty list of favorites, and an empty optional for saved translations that were
    // never stored.
    StorageResult<QStringList> favorites = QStringList();
    StorageResult<std::optional<QByteArray>> saved = std::optional<QByteArray>();
    // While one of these is set, writes to that collection fail with it. Loading is not affected.
    std::optional<TranslationStorageError> favoritesWriteError;
    std::optional<TranslationStorageError> savedWriteError;
    // Every attempted write in order, including refused ones, so an empty vector proves that the
    // library never called the storage.
    std::vector<QStringList> favoritesWrites;
    std::vector<QByteArray> savedWrites;

    StorageResult<QStringList> loadFavorites() const override { return favorites; }
    StorageResult<std::optional<QByteArray>> loadSaved() const override { return saved; }
    std::optional<TranslationStorageError> saveFavorites(const QStringList& ids) override {
        favoritesWrites.push_back(ids);
        // Only an accepted write changes what the next load returns, as with a real store.
        if (!favoritesWriteError) favorites = ids;
        return favoritesWriteError;
    }
    std::optional<TranslationStorageError> saveSaved(const QByteArray& data) override {
        savedWrites.push_back(data);
        if (!savedWriteError) saved = std::optional<QByteArray>(data);
        return savedWriteError;
    }
};

const TranslationDirection englishToSpanish{{"en"}, {"es"}};
const TranslationDirection koreanToEnglish{{"ko"}, {"en"}};

SavedTranslation translation(const QString& source, const QString& result,
                             const TranslationDirection& direction = englishToSpanish) {
    return SavedTranslation::make(direction, source, result);
}

using Kind = TranslationLibrary::Change::Kind;

class TranslationLibraryTest : public ::testing::Test {
protected:
    // The library owns its storage; the test keeps a pointer to steer it.
    std::unique_ptr<TranslationLibrary> makeLibrary() {
        // `initial` is moved from here, so it has to be filled before this call and assigned anew
        // before another one. The raw pointer is valid only as long as the returned library lives.
        auto owned = std::make_unique<FakeStorage>(std::move(initial));
        storage = owned.get();
        return std::make_unique<TranslationLibrary>(std::move(owned));
    }

    FakeStorage initial;
    FakeStorage* storage = nullptr;
};

TEST_F(TranslationLibraryTest, FavoriteIDsAreStoredSortedByCodePoint) {
    // U+FF21 sorts before U+1F600 by UTF-16 unit but after it by code point.
    const TranslationDirection wide{{"en"}, {"\U0001F600"}};
    const TranslationDirection fullwidth{{"en"}, {"\uFF21"}};
    QSet<TranslationDirection> pairs{koreanToEnglish, TranslationDirection::japaneseToEnglish(), wide,
                                     fullwidth, englishToSpanish};
    // The last character decides between two of these. By code point FF21 is less than 1F600, so
    // the fullwidth letter comes first. Compared by UTF-16 units the emoji would lead, since it
    // starts with the surrogate D83D, which is less than FF21.
    EXPECT_EQ(TranslationLibrary::favoriteIDs(pairs),
              (QStringList{"japaneseToEnglish", "v2|en|es", "v2|en|\uFF21", "v2|en|\U0001F600", "v2|ko|en"}));
}

TEST_F(TranslationLibraryTest, TogglingWritesTheWholeSortedListAndUnstarringTheLastStoresAnEmptyOne) {
    auto library = makeLibrary();
    ASSERT_TRUE(library->toggleFavorite(koreanToEnglish));
    ASSERT_TRUE(library->toggleFavorite(englishToSpanish));
    // Korean was starred first but is stored second: the list follows the sort order and not the
    // order of starring.
    EXPECT_EQ(storage->favoritesWrites.back(), (QStringList{"v2|en|es", "v2|ko|en"}));
    ASSERT_TRUE(library->toggleFavorite(koreanToEnglish));
    ASSERT_TRUE(library->toggleFavorite(englishToSpanish));
    // The last unstarring still has to write. Without that empty list the storage would keep the
    // pair, and it would be back after the next load.
    EXPECT_EQ(storage->favoritesWrites.back(), QStringList());
    EXPECT_TRUE(library->favorites().isEmpty());
}

TEST_F(TranslationLibraryTest, FavoritesStoredTwiceLoadAsOneWithoutAMessage) {
    // Three stored entries give two favorites, since the repeated one falls together in the set. A
    // repeat is no reason to refuse the list.
    initial.favorites = QStringList{"v2|ko|en", "v2|ko|en", "englishToJapanese"};
    auto library = makeLibrary();
    EXPECT_EQ(library->favorites(), (QSet{koreanToEnglish, TranslationDirection::englishToJapanese()}));
    EXPECT_FALSE(library->errorMessage());
}

// Each row is a save or removal against a library holding `hello` (twice: an earlier duplicate
// from stored data) and `cat`.
TEST_F(TranslationLibraryTest, SaveAndRemoveAnswers) {
    const SavedTranslation hello = translation("Café", "Hola");
    // Built field by field instead of with make(), so that the test chooses the id. Content and id
    // can then be varied apart from each other.
    const SavedTranslation helloAgain{QUuid::createUuid(), hello.direction, hello.source, hello.result};
    const SavedTranslation cat = translation("cat", "gato");
    const SavedTranslation dog = translation("dog", "perro");
    const SavedTranslation takenID{cat.id, englishToSpanish, "bird", "pájaro"};
    // A precomposed and a decomposed "é" are one text.
    const SavedTranslation decomposedHello{QUuid::createUuid(), hello.direction, "Cafe\u0301", "Hola"};

    struct Case {
        const char* name;
        bool save;
        SavedTranslation translation;
        Kind expected;
        // Counted from the three stored translations: a new one gives 4, a refused one leaves 3,
        // and removing both copies of `hello` leaves only `cat`, so 1.
        qsizetype expectedCount;
    };
    const std::vector<Case> cases{
        {"new translation is saved first", true, dog, Kind::saved, 4},
        {"same content under another id", true, helloAgain, Kind::alreadySaved, 3},
        {"id taken by other content", true, takenID, Kind::saved, 4},
        {"remove takes every duplicate", false, decomposedHello, Kind::removed, 1},
        {"remove what is not saved", false, dog, Kind::notSaved, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous row's makeLibrary() moved `initial` away, so each row starts from a fresh
        // storage with no recorded writes.
        initial = FakeStorage();
        initial.saved = std::optional(SavedTranslation::encodeList({hello, helloAgain, cat}));
        auto library = makeLibrary();

        const auto change = c.save ? library->save(c.translation) : library->remove(c.translation);
        EXPECT_EQ(change.kind, c.expected);
        EXPECT_EQ(library->saved().size(), c.expectedCount);
        EXPECT_FALSE(library->lastError());
        // The answers alreadySaved and notSaved change nothing, so they must not cause a write.
        // They are no errors either, which is why lastError stays empty for all rows.
        const bool wrote = c.expected == Kind::saved || c.expected == Kind::removed;
        EXPECT_EQ(storage->savedWrites.size(), wrote ? 1u : 0u);
        if (c.expected == Kind::saved) {
            // Content is compared without the id, because the row with the taken id is stored
            // under another one. The next check then requires the written list and memory to agree
            // on that new id.
            EXPECT_TRUE(library->saved().first().hasSameContent(c.translation));
            EXPECT_EQ(SavedTranslation::decodeList(storage->savedWrites.back())->first(),
                      library->saved().first());
        }
    }
}

TEST_F(TranslationLibraryTest, ATakenIdentifierIsReplacedByAFreshOne) {
    const SavedTranslation cat = translation("cat", "gato");
    initial.saved = std::optional(SavedTranslation::encodeList({cat}));
    auto library = makeLibrary();
    const SavedTranslation bird{cat.id, englishToSpanish, "bird", "pájaro"};
    ASSERT_EQ(library->save(bird).kind, Kind::saved);
    // The newcomer gets the new id and `cat` keeps its own. Stored records that share an id would
    // be refused as a whole at the next load.
    EXPECT_NE(library->saved().first().id, cat.id);
    EXPECT_EQ(library->saved().last(), cat);
}

TEST_F(TranslationLibraryTest, FailedWritesKeepMemoryAndSayWhy) {
    auto library = makeLibrary();
    const SavedTranslation hello = translation("Hello", "Hola");
    storage->favoritesWriteError = TranslationStorageError::writeNotAccepted;
    storage->savedWriteError = TranslationStorageError::writeNotAccepted;

    EXPECT_FALSE(library->toggleFavorite(koreanToEnglish));
    // Memory follows the storage: the pair shows as a favorite only once its write has been
    // accepted.
    EXPECT_TRUE(library->favorites().isEmpty());
    EXPECT_EQ(library->lastError(), "Could not update favorite pairs. Try again.");

    EXPECT_EQ(library->save(hello),
              TranslationLibrary::Change::failure("Could not update saved translations. Try again."));
    EXPECT_TRUE(library->saved().isEmpty());
    EXPECT_EQ(library->lastError(), "Could not update saved translations. Try again.");

    // With the obstacle gone the same save goes through, and its success clears the message left
    // by the failure.
    storage->savedWriteError.reset();
    ASSERT_EQ(library->save(hello).kind, Kind::saved);
    EXPECT_FALSE(library->lastError());
    storage->savedWriteError = TranslationStorageError::writeNotAccepted;
    // A failed removal leaves the translation in the list, since it is still stored.
    EXPECT_EQ(library->remove(hello).kind, Kind::failure);
    EXPECT_EQ(library->saved(), QList{hello});
}

TEST_F(TranslationLibraryTest, LoadErrorsStandUntilALoadSucceedsAndRefuseOnlyTheirOwnCollection) {
    initial.favorites = TranslationStorageError::invalidStoredValue;
    initial.saved = TranslationStorageError::invalidStoredValue;
    auto library = makeLibrary();
    const SavedTranslation hello = translation("Hello", "Hola");
    const QString savedMessage = "Saved translations could not be loaded. Original data is preserved.";
    const QString favoritesMessage = "Favorite pairs could not be loaded. Original data is preserved.";

    EXPECT_EQ(library->savedLoadError(), savedMessage);
    EXPECT_EQ(library->favoritesLoadError(), favoritesMessage);
    // Both collections failed and no change has been tried yet, so lastError is empty and the
    // message for saved translations comes before the one for favorites.
    EXPECT_EQ(library->errorMessage(), savedMessage);

    EXPECT_EQ(library->save(hello), TranslationLibrary::Change::failure(savedMessage));
    EXPECT_EQ(library->remove(hello), TranslationLibrary::Change::failure(savedMessage));
    EXPECT_FALSE(library->toggleFavorite(koreanToEnglish));
    EXPECT_EQ(library->lastError(), favoritesMessage);
    // The refusals happen before the storage is reached, so data that could not be read is never
    // overwritten.
    EXPECT_TRUE(storage->savedWrites.empty());
    EXPECT_TRUE(storage->favoritesWrites.empty());

    // The favourites mended, starring works while saved translations are still refused.
    storage->favorites = QStringList{"v2|ko|en"};
    library->load();
    // Loading clears the message of the last refused change, even though the saved translations
    // fail to load again.
    EXPECT_FALSE(library->lastError());
    EXPECT_FALSE(library->favoritesLoadError());
    EXPECT_TRUE(library->toggleFavorite(englishToSpanish));
    EXPECT_EQ(library->favorites(), (QSet{koreanToEnglish, englishToSpanish}));
    // After the successful toggle no lastError stands, so the load error that remains shows
    // through.
    EXPECT_EQ(library->errorMessage(), savedMessage);

    // A standing lastError is what the views show first.
    EXPECT_EQ(library->save(hello).kind, Kind::failure);
    storage->favoritesWriteError = TranslationStorageError::writeNotAccepted;
    EXPECT_FALSE(library->toggleFavorite(englishToSpanish));
    EXPECT_EQ(library->errorMessage(), "Could not update favorite pairs. Try again.");
}

TEST_F(TranslationLibraryTest, AnUnreadableCollectionKeepsWhatMemoryHeld) {
    const SavedTranslation hello = translation("Hello", "Hola");
    initial.favorites = QStringList{"v2|ko|en"};
    initial.saved = std::optional(SavedTranslation::encodeList({hello}));
    auto library = makeLibrary();

    // One good entry does not rescue the list. Both collections are now unreadable, and the
    // library goes on showing what it loaded before while it reports the errors.
    storage->favorites = QStringList{"v2|ko|en", "not a pair"};
    storage->saved = std::optional(QByteArray(R"([{"id":"x"}])"));
    library->load();
    EXPECT_EQ(library->favorites(), QSet{koreanToEnglish});
    EXPECT_EQ(library->saved(), QList{hello});
    EXPECT_TRUE(library->favoritesLoadError());
    EXPECT_TRUE(library->savedLoadError());
}

TEST_F(TranslationLibraryTest, ObserversHearOnlyRealChanges) {
    initial.favorites = QStringList{"v2|ko|en"};
    auto library = makeLibrary();
    int favorites = 0, saved = 0, lastError = 0, loadErrors = 0;
    // Connected after the library was built, so the signals of its first load are not counted.
    QObject::connect(library.get(), &TranslationLibrary::favoritesChanged, [&] { ++favorites; });
    QObject::connect(library.get(), &TranslationLibrary::savedChanged, [&] { ++saved; });
    QObject::connect(library.get(), &TranslationLibrary::lastErrorChanged, [&] { ++lastError; });
    QObject::connect(library.get(), &TranslationLibrary::favoritesLoadErrorChanged, [&] { ++loadErrors; });
    QObject::connect(library.get(), &TranslationLibrary::savedLoadErrorChanged, [&] { ++loadErrors; });

    // The storage still gives the same answers, so loading again must not make the views redraw.
    library->load();
    EXPECT_EQ(favorites + saved + lastError + loadErrors, 0);

    storage->favoritesWriteError = TranslationStorageError::writeNotAccepted;
    // Both attempts fail with the same message. Only the first changes lastError, so the count is
    // 1 and not 2.
    library->toggleFavorite(englishToSpanish);
    library->toggleFavorite(englishToSpanish);
    EXPECT_EQ(favorites, 0);
    EXPECT_EQ(lastError, 1);

    storage->favoritesWriteError.reset();
    // The accepted toggle changes the favorites once and clears lastError, which brings its count
    // from 1 to 2.
    library->toggleFavorite(englishToSpanish);
    EXPECT_EQ(favorites, 1);
    EXPECT_EQ(lastError, 2);
    EXPECT_EQ(saved, 0);
}

} // namespace
} // namespace tolvane
