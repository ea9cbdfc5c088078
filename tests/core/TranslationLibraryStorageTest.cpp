/*
 * Runs the translation library against a real settings file and checks both what it reports and
 * what is left on disk. The fixture keeps the file in a temporary folder, and a test reaches it
 * either through the library or directly with writeFile and readFile. A test has to call restart()
 * before it uses `library` or `defaults`, because both pointers start out null. Bad data is put in
 * place before a restart, or under a running library to see its next change refused. Messages are
 * compared in full, so new wording in the library has to be repeated here.
 */
#include "core/DefaultsTranslationLibraryStorage.h"
#include "core/TranslationLibrary.h"
#include "core/TranslationPairMemory.h"
#include "platform/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <unistd.h>

#include <functional>
#include <vector>

namespace tolvane {
namespace {

const TranslationDirection englishToSpanish{{"en"}, {"es"}};
const TranslationDirection koreanToEnglish{{"ko"}, {"en"}};
const QString savedLoadMessage = "Saved translations could not be loaded. Original data is preserved.";
const QString favoritesLoadMessage = "Favorite pairs could not be loaded. Original data is preserved.";

// A library over a settings file in a temporary folder; `restart` opens the file anew, as the next
// launch would.
class LibraryOnDiskTest : public ::testing::Test {
protected:
    QString path() const { return directory.filePath("tolvane/defaults.json"); }

    void restart() {
        // The library goes before the UserDefaults its storage was built on. Assigning `defaults`
        // first would destroy that object while the old library still existed.
        library.reset();
        defaults = std::make_unique<UserDefaults>(path());
        library = std::make_unique<TranslationLibrary>(
            std::make_unique<DefaultsTranslationLibraryStorage>(*defaults));
    }

    // A failed ASSERT leaves only this helper, not the calling test, which is marked failed but
    // runs on. The QFile closes when the helper returns, so the bytes are written out before the
    // caller restarts or reads.
    void writeFile(const QByteArray& bytes) {
        QDir().mkpath(directory.filePath("tolvane"));
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // A file that cannot be opened gives the same empty array as an empty file, so comparisons
    // need a non-empty expected value to prove that the file is there.
    QByteArray readFile() const {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Text that does not parse gives an empty object, in which every key looks absent.
    QJsonObject storedDocument() const { return QJsonDocument::fromJson(readFile()).object(); }

    // Members are destroyed in reverse order: the library, then the defaults beneath it, then the
    // folder with the file. Keep them in this order.
    QTemporaryDir directory;
    std::unique_ptr<UserDefaults> defaults;
    std::unique_ptr<TranslationLibrary> library;
};

TEST_F(LibraryOnDiskTest, ARestartKeepsFavoritesSavedTranslationsAndEachWindowsPair) {
    restart();
    const SavedTranslation first = SavedTranslation::make(englishToSpanish, "Good morning", "Buenos días");
    const SavedTranslation second = SavedTranslation::make(koreanToEnglish, "안녕하세요", "Hello");
    ASSERT_EQ(library->save(first).kind, TranslationLibrary::Change::Kind::saved);
    // Saved after `first`, so it must come back ahead of it: the list runs from newest to oldest,
    // and a restart keeps that order.
    ASSERT_EQ(library->save(second).kind, TranslationLibrary::Change::Kind::saved);
    ASSERT_TRUE(library->toggleFavorite(koreanToEnglish));
    ASSERT_TRUE(library->toggleFavorite(TranslationDirection::japaneseToEnglish()));
    ASSERT_TRUE(library->toggleFavorite(englishToSpanish));
    // The pair memory is a temporary over the same UserDefaults as the library, so window pairs
    // and collections end up in one file.
    TranslationPairMemory(*defaults).remember(TranslationPairMemory::Editor::main, koreanToEnglish);
    TranslationPairMemory(*defaults).remember(TranslationPairMemory::Editor::quickPanel,
                                              TranslationDirection::englishToJapanese());

    restart();
    EXPECT_FALSE(library->errorMessage());
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments. A set with one element needs none.
    EXPECT_EQ(library->favorites(),
              (QSet{koreanToEnglish, TranslationDirection::japaneseToEnglish(), englishToSpanish}));
    EXPECT_EQ(library->saved(), (QList{second, first}));
    const TranslationPairMemory memory(*defaults);
    EXPECT_EQ(memory.pair(TranslationPairMemory::Editor::main), koreanToEnglish);
    EXPECT_EQ(memory.pair(TranslationPairMemory::Editor::quickPanel),
              TranslationDirection::englishToJapanese());

    // The raw file is checked too, because a changed storage format could still survive a restart
    // while losing what users already have. The Japanese and English pairs are stored under names,
    // the others as "v2|source|target". Favorites were starred as ko-en, ja-en, en-es but are
    // stored sorted.
    const QJsonObject stored = storedDocument();
    EXPECT_EQ(stored.value("tolvane.favoritePairs").toArray(),
              (QJsonArray{"japaneseToEnglish", "v2|en|es", "v2|ko|en"}));
    EXPECT_EQ(stored.value("tolvane.mainWindowPair").toString(), "v2|ko|en");
    EXPECT_EQ(stored.value("tolvane.quickPanelPair").toString(), "englishToJapanese");
}

TEST_F(LibraryOnDiskTest, OneElementAndEmptyListsSurviveARestart) {
    restart();
    const SavedTranslation only = SavedTranslation::make(englishToSpanish, "cat", "gato");
    ASSERT_TRUE(library->toggleFavorite(koreanToEnglish));
    ASSERT_EQ(library->save(only).kind, TranslationLibrary::Change::Kind::saved);

    restart();
    EXPECT_EQ(library->favorites(), QSet{koreanToEnglish});
    EXPECT_EQ(library->saved(), QList{only});
    // Toggling the only favorite and removing the only translation bring both collections down to
    // zero, which the next restart has to load without an error.
    ASSERT_TRUE(library->toggleFavorite(koreanToEnglish));
    ASSERT_EQ(library->remove(only).kind, TranslationLibrary::Change::Kind::removed);

    restart();
    EXPECT_FALSE(library->errorMessage());
    EXPECT_TRUE(library->favorites().isEmpty());
    EXPECT_TRUE(library->saved().isEmpty());
    // Stored as an empty list, not as a missing entry or another type.
    EXPECT_TRUE(storedDocument().value("tolvane.favoritePairs").isArray());
    // Bytes holding "[]" differ from an empty optional, which stands for nothing stored.
    EXPECT_EQ(DefaultsTranslationLibraryStorage(*defaults).loadSaved(),
              (StorageResult<std::optional<QByteArray>>(std::optional(QByteArray("[]")))));
}

// What a user (or a damaged file) can leave in the settings file. Loading shows the right message,
// loads the other collection, and neither the load nor a refused change touches the file.
TEST_F(LibraryOnDiskTest, BadStoredDataIsReportedAndLeftAlone) {
    // The saved list is JSON text inside a JSON string under "utf8", so its own quotes carry a
    // backslash in the file. The raw literals here hold those backslashes as they are to be
    // written.
    const QByteArray goodSaved =
        R"("tolvane.savedTranslations": {"utf8": "[{\"id\":\"8D5C1E0A-3C55-4B7E-9E53-6A6F0C2D1B11\",\"direction\":\"v2|en|es\",\"source\":\"cat\",\"result\":\"gato\"}]"})";
    const QByteArray goodFavorites = R"("tolvane.favoritePairs": ["v2|ko|en"])";
    // `source` is inserted without quotes, so a row decides its JSON type: R"(\"a\")" gives the
    // text "a", while "42" gives the number 42. The other fields are always quoted.
    auto record = [](const char* id, const char* direction, const char* source) {
        return QByteArray(R"({\"id\":\")") + id + R"(\",\"direction\":\")" + direction + R"(\",\"source\":)" +
               source + R"(,\"result\":\"x\"})";
    };
    auto savedEntry = [](const QByteArray& json) {
        return QByteArray(R"("tolvane.savedTranslations": {"utf8": ")") + json + "\"}";
    };
    const char* uuid = "8D5C1E0A-3C55-4B7E-9E53-6A6F0C2D1B11";

    struct Case {
        const char* name;
        QByteArray entry;
        // True when `entry` damages the favorites, false when it damages the saved translations.
        // It picks the good entry that goes beside it and the expectations that apply.
        bool favoritesFail;
    };
    // Most rows hold valid JSON with a wrong shape or value, so the fault lies in one entry and
    // the rest of the file can still be read. "v2|en|EN" is refused like "v2|en|en", as letter
    // case does not make a second language. Two saved records with one id are an error, even
    // though their texts "a" and "b" differ.
    const std::vector<Case> cases{
        {"favourites as one string", R"("tolvane.favoritePairs": "v2|ko|en")", true},
        {"favourites as a number", R"("tolvane.favoritePairs": 3)", true},
        {"favourites holding a number", R"("tolvane.favoritePairs": ["v2|ko|en", 3])", true},
        {"favourites holding an object", R"("tolvane.favoritePairs": [{"v2|ko|en": 1}])", true},
        {"favourite that is no pair", R"("tolvane.favoritePairs": ["v2|ko|en", "v2|en|en"])", true},
        {"favourite of one language in two forms", R"("tolvane.favoritePairs": ["v2|ko|en", "v2|en|EN"])",
         true},
        {"saved as a string", R"("tolvane.savedTranslations": "[]")", false},
        {"saved as a list of strings", R"("tolvane.savedTranslations": ["[]"])", false},
        {"saved data that is no JSON", savedEntry("not json"), false},
        {"saved data that is an object", savedEntry(R"({\"id\":1})"), false},
        {"saved record with an invalid pair", savedEntry("[" + record(uuid, "v2|en|en", R"(\"a\")") + "]"),
         false},
        {"saved record with a bad UUID", savedEntry("[" + record("not-a-uuid", "v2|en|es", R"(\"a\")") + "]"),
         false},
        {"saved record with a number for text", savedEntry("[" + record(uuid, "v2|en|es", "42") + "]"),
         false},
        {"saved records sharing one id",
         savedEntry("[" + record(uuid, "v2|en|es", R"(\"a\")") + "," + record(uuid, "v2|en|es", R"(\"b\")") +
                    "]"),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One bad entry and one good entry of the other kind. If a fault spread from one
        // collection to the other, the good one would fail to load below.
        const QByteArray file = "{" + c.entry + ",\n" + (c.favoritesFail ? goodSaved : goodFavorites) + "}";
        writeFile(file);
        restart();

        if (c.favoritesFail) {
            EXPECT_EQ(library->favoritesLoadError(), favoritesLoadMessage);
            EXPECT_FALSE(library->savedLoadError());
            EXPECT_EQ(library->saved().size(), 1);
            EXPECT_FALSE(library->toggleFavorite(englishToSpanish));
            EXPECT_EQ(library->lastError(), favoritesLoadMessage);
        } else {
            EXPECT_EQ(library->savedLoadError(), savedLoadMessage);
            EXPECT_FALSE(library->favoritesLoadError());
            EXPECT_EQ(library->favorites(), QSet{koreanToEnglish});
            // The refusal gives the load message and not a write error, since saving over a list
            // that could not be read would lose it.
            const auto change = library->save(SavedTranslation::make(englishToSpanish, "dog", "perro"));
            EXPECT_EQ(change, TranslationLibrary::Change::failure(savedLoadMessage));
        }
        // A second load must leave the file alone as well. Comparing bytes also catches a rewrite
        // that only changes spacing or key order.
        library->load();
        EXPECT_EQ(readFile(), file);
    }
}

// The text breaks off inside the second key. The favorites before it are complete, but the
// document as a whole does not parse, so neither collection may be taken from it.
TEST_F(LibraryOnDiskTest, ADamagedSettingsFileFailsBothLoadsAndIsNeverWritten) {
    const QByteArray damaged = R"({"tolvane.favoritePairs": ["v2|ko|en"], "tolvane.savedTr)";
    writeFile(damaged);
    restart();
    EXPECT_EQ(library->favoritesLoadError(), favoritesLoadMessage);
    EXPECT_EQ(library->savedLoadError(), savedLoadMessage);
    EXPECT_FALSE(library->toggleFavorite(koreanToEnglish));
    EXPECT_EQ(readFile(), damaged);
}

// The user mends the file while Tolvane runs; "Reload Library" must see it without a restart.
TEST_F(LibraryOnDiskTest, ReloadingPicksUpAMendedFile) {
    writeFile(R"({"tolvane.favoritePairs": ["v2|ko|en"], "tolvane.savedTr)");
    restart();
    ASSERT_EQ(library->savedLoadError(), savedLoadMessage);

    // The mended file has no saved translations at all. A missing entry counts as an empty
    // collection, not as a load error.
    writeFile(R"({"tolvane.favoritePairs": ["v2|ko|en"]})");
    // Library and UserDefaults are the same objects as before, so load() has to go back to the
    // file and not to an earlier parse of it.
    library->load();
    EXPECT_FALSE(library->errorMessage());
    EXPECT_EQ(library->favorites(), QSet{koreanToEnglish});
    const SavedTranslation cat = SavedTranslation::make(englishToSpanish, "cat", "gato");
    // Both changes are accepted again, which shows that the load errors no longer block writing
    // once a load has succeeded.
    EXPECT_EQ(library->save(cat).kind, TranslationLibrary::Change::Kind::saved);
    EXPECT_TRUE(library->toggleFavorite(englishToSpanish));

    restart();
    EXPECT_EQ(library->saved(), QList{cat});
    EXPECT_EQ(library->favorites(), (QSet{koreanToEnglish, englishToSpanish}));
}

// The only bad record comes after 20000 good ones, so a loader that fills the list as it reads
// would already hold them when it meets the fault. The list has to stay empty.
TEST_F(LibraryOnDiskTest, AHugeListWithOneBadRecordFailsAsAWhole) {
    QList<SavedTranslation> records;
    for (int i = 0; i < 20000; ++i)
        records.append(SavedTranslation::make(englishToSpanish, QString::number(i), "x"));
    QByteArray json = SavedTranslation::encodeList(records);
    // Drops the closing bracket so that one more record, with the invalid pair en to en, can be
    // appended before the list is closed again.
    json.chop(1);
    json +=
        R"(,{"id":"8D5C1E0A-3C55-4B7E-9E53-6A6F0C2D1B11","direction":"v2|en|en","source":"a","result":"b"}])";
    restart();
    // Written through the defaults, since the library would not store an invalid record itself.
    ASSERT_TRUE(defaults->set("tolvane.savedTranslations", json));
    const QByteArray file = readFile();

    restart();
    EXPECT_EQ(library->savedLoadError(), savedLoadMessage);
    EXPECT_TRUE(library->saved().isEmpty());
    EXPECT_EQ(readFile(), file);
}

// Damaged by hand while Tolvane runs: a change is refused with what is wrong and where, never with
// "Try again", which could not help, and the file is left as the user left it.
TEST_F(LibraryOnDiskTest, AFileDamagedWhileRunningRefusesChangesSayingWhatIsWrong) {
    restart();
    ASSERT_EQ(library->save(SavedTranslation::make(englishToSpanish, "cat", "gato")).kind,
              TranslationLibrary::Change::Kind::saved);
    const QByteArray damaged = "{\n  \"tolvane.favoritePairs\": [\"v2|en|es";
    writeFile(damaged);

    // The library loaded without trouble before the damage, so the refusal can only come from
    // looking at the file again at the time of the change.
    const auto answer = library->save(SavedTranslation::make(englishToSpanish, "dog", "perro"));
    EXPECT_EQ(answer, TranslationLibrary::Change::failure(savedLoadMessage));
    EXPECT_FALSE(library->toggleFavorite(koreanToEnglish));
    EXPECT_EQ(library->lastError(), favoritesLoadMessage);
    EXPECT_EQ(readFile(), damaged);
    // The message of the last refused change, here the favorites, leads the summary. The other
    // collection's message, the cause with its line, and the path follow.
    EXPECT_EQ(library->failureSummary(),
              favoritesLoadMessage + " " + savedLoadMessage +
                  " The settings file is damaged at line 2: Missing a closing quotation mark in string."
                  " File: " + path());
}

// The store's folder replaced by a file: every write fails as the disk refusing it would.
TEST_F(LibraryOnDiskTest, AnUnwritableStoreNeverReportsSuccessAndKeepsWhatWasStored) {
    restart();
    const SavedTranslation kept = SavedTranslation::make(englishToSpanish, "cat", "gato");
    ASSERT_EQ(library->save(kept).kind, TranslationLibrary::Change::Kind::saved);
    ASSERT_TRUE(library->toggleFavorite(koreanToEnglish));
    const QByteArray before = readFile();

    // Renaming the folder keeps the stored file intact for the comparison at the end. With a plain
    // file in its place no folder can be made there, which also holds for root, whom permission
    // bits would not stop.
    ASSERT_TRUE(QDir().rename(directory.filePath("tolvane"), directory.filePath("kept")));
    QFile blocker(directory.filePath("tolvane"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    const QString why = " The settings file could not be written: its folder could not be made.";
    EXPECT_FALSE(library->toggleFavorite(englishToSpanish));
    EXPECT_EQ(library->lastError(), "Could not update favorite pairs. Try again." + why);
    // Memory still shows only the stored pair: a change that did not reach the disk must not
    // appear in the library either.
    EXPECT_EQ(library->favorites(), QSet{koreanToEnglish});
    EXPECT_EQ(library->save(SavedTranslation::make(englishToSpanish, "dog", "perro")),
              TranslationLibrary::Change::failure("Could not update saved translations. Try again." + why));
    EXPECT_EQ(library->remove(kept).kind, TranslationLibrary::Change::Kind::failure);
    EXPECT_EQ(library->saved(), QList{kept});
    EXPECT_FALSE(
        TranslationPairMemory(*defaults).remember(TranslationPairMemory::Editor::main, englishToSpanish));

    // The blocker has to go before the folder can take its name back.
    ASSERT_TRUE(QFile::remove(directory.filePath("tolvane")));
    ASSERT_TRUE(QDir().rename(directory.filePath("kept"), directory.filePath("tolvane")));
    EXPECT_EQ(readFile(), before);
}

// Each failure the user can meet names its cause, so that they know what to mend: the message that
// stands after a refused save, followed by the file.
TEST_F(LibraryOnDiskTest, EachFailureSaysWhatWentWrong) {
    const QString failed = "Could not update saved translations. Try again. ";
    const SavedTranslation kept = SavedTranslation::make(englishToSpanish, "cat", "gato");
    int descriptor = -1; // what a case leaves open until its save is done
    // The message is what failureSummary() gives before the path. The lambdas capture by reference
    // and run one at a time in the loop, sharing `descriptor` with the clean-up.
    const struct {
        const char* what;
        std::function<bool()> prepare; // false: the case cannot be made on this machine
        QString message;
    } cases[] = {
        {"a full disk",
         [&] {
             // A small disk of its own, filled to the last page.
             QDir().mkpath(directory.filePath("tolvane"));
             // Mounting needs privileges that a normal test run often lacks, and then the case
             // counts as not made. The folder has to exist first, as it is the mount point.
             if (::mount("tmpfs", QFile::encodeName(directory.filePath("tolvane")).constData(), "tmpfs", 0,
                         "size=64k") != 0)
                 return false;
             // Comes after the mount, so that the settings file is created on the small disk and
             // not in the folder hidden beneath it.
             restart();
             // This save has to succeed while there is room. It shows that the later failure comes
             // from the full disk and not from the mount.
             EXPECT_EQ(library->save(kept).kind, TranslationLibrary::Change::Kind::saved);
             descriptor = ::open(QFile::encodeName(directory.filePath("tolvane/filler")).constData(),
                                 O_WRONLY | O_CREAT, 0600);
             const QByteArray page(4096, 'x');
             // Ends at the first short or failed write. With 64 KiB and pages of 4096 bytes that
             // is after 16 pages at most.
             while (::write(descriptor, page.constData(), page.size()) == page.size()) {
             }
             return true;
         },
         failed + "The settings file could not be written: the disk is full."},
        {"another Tolvane holding the file",
         [&] {
             restart();
             // A flock belongs to the open file description, so this second descriptor shuts out
             // the library's own even within one process, as another process would. The save below
             // waits out its 1 s limit before it fails.
             descriptor = ::open(QFile::encodeName(path() + ".lock").constData(), O_RDWR | O_CREAT, 0600);
             return ::flock(descriptor, LOCK_EX) == 0;
         },
         failed + "The settings file could not be written: another Tolvane held it longer than 1 s."},
        {"a file that is not UTF-8",
         [&] {
             writeFile("{\n  \"tolvane.appearance\": \"dark\",\n  \"tolvane.mainWindowPair\": "
                       "\"v2|en|\xE9s\"\n}\n");
             restart();
             return true;
         },
         savedLoadMessage + " " + favoritesLoadMessage +
             " The settings file is damaged at line 3: Text that is not UTF-8."},
    };
    QStringList notMade;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Runs after each case, also when `continue` leaves the loop early, so the next one starts
        // with an empty slate. The folder is unmounted before it is removed; for cases without a
        // mount the unmount fails and is ignored. Setting the descriptor back to -1 keeps a later
        // case from closing it twice.
        const auto cleanUp = qScopeGuard([&] {
            library.reset();
            if (descriptor >= 0) ::close(std::exchange(descriptor, -1));
            ::umount2(QFile::encodeName(directory.filePath("tolvane")).constData(), MNT_DETACH);
            QDir(directory.filePath("tolvane")).removeRecursively();
        });
        if (!c.prepare()) {
            notMade << c.what;
            continue;
        }
        EXPECT_EQ(library->save(SavedTranslation::make(englishToSpanish, "dog", "perro")).kind,
                  TranslationLibrary::Change::Kind::failure);
        EXPECT_EQ(library->failureSummary(), c.message + " File: " + path());
    }
    // Comes after the loop, so the cases that could be made have been checked. The test then shows
    // as skipped and names the missing ones instead of passing without them.
    if (!notMade.isEmpty()) GTEST_SKIP() << "could not make: " << notMade.join(", ").toStdString();
}

} // namespace
} // namespace tolvane
