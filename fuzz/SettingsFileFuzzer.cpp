// The settings file is plain text in the user's folder: the user, another program or a damaged disk
// may leave anything in it. Whatever the bytes, reading must not crash; a file that reads as
// damaged must never be written; a readable one must take a write that changes only its own key
// and leaves a file that reads again; and the library on top must load and save through it.

#include "core/DefaultsTranslationLibraryStorage.h"
#include "core/TranslationLibrary.h"
#include "platform/UserDefaults.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

using namespace tolvane;

namespace {

void require(bool condition) {
    if (!condition) __builtin_trap();
}

// Kept on a memory file system where there is one: every write syncs the file.
const QString& settingsPath() {
    static QTemporaryDir folder(QFileInfo::exists("/dev/shm") ? QStringLiteral("/dev/shm/tolvane-fuzz-XXXXXX")
                                                              : QDir::tempPath() + "/tolvane-fuzz-XXXXXX");
    static const QString path = folder.filePath(QStringLiteral("tolvane/defaults.json"));
    return path;
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    require(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    require(file.write(bytes) == bytes.size());
}

const QStringList kKeys{
    QStringLiteral("tolvane.favoritePairs"),         QStringLiteral("tolvane.savedTranslations"),
    QStringLiteral("tolvane.mainWindowPair"),        QStringLiteral("tolvane.quickPanelPair"),
    QStringLiteral("tolvane.guidance.seenRevision"), QStringLiteral("a"),
};

// Every key as each type it reads as.
struct Reading {
    std::optional<QString> text;
    std::optional<qint64> number;
    std::optional<bool> flag;
    std::optional<QStringList> list;
    std::optional<QByteArray> data;
    bool present = false;
    bool operator==(const Reading&) const = default;
};

QList<Reading> readAll(const UserDefaults& defaults) {
    QList<Reading> readings;
    for (const QString& key : kKeys) {
        readings.append({defaults.value<QString>(key), defaults.value<qint64>(key), defaults.value<bool>(key),
                         defaults.value<QStringList>(key), defaults.value<QByteArray>(key),
                         defaults.contains(key)});
    }
    return readings;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);

    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString path = settingsPath();
    writeFile(path, bytes);

    UserDefaults defaults(path);
    if (defaults.loadError()) {
        require(!defaults.set(QStringLiteral("tolvane.mainWindowPair"), QStringLiteral("v2|en|es")));
        require(!defaults.remove(QStringLiteral("a")));
        TranslationLibrary library(std::make_unique<DefaultsTranslationLibraryStorage>(defaults));
        require(library.savedLoadError() && library.favoritesLoadError());
        require(library.save(SavedTranslation::make({{"en"}, {"es"}}, "cat", "gato")).kind ==
                TranslationLibrary::Change::Kind::failure);
        require(readFile(path) == bytes);
        return 0;
    }

    // A write changes its own key and nothing else, and what it leaves reads again.
    const QList<Reading> before = readAll(defaults);
    require(defaults.set(QStringLiteral("tolvane.quickPanelPair"), QStringLiteral("v2|ko|en")));
    UserDefaults reopened(path);
    require(!reopened.loadError());
    QList<Reading> after = readAll(reopened);
    require(after[3].text == QStringLiteral("v2|ko|en"));
    after[3] = before[3];
    require(after == before);

    // Every value read back, written again, reads the same.
    for (qsizetype i = 0; i < kKeys.size(); ++i) {
        const Reading& reading = before[i];
        if (reading.text)
            require(reopened.set(kKeys[i], *reading.text) &&
                    reopened.value<QString>(kKeys[i]) == reading.text);
        if (reading.number)
            require(reopened.set(kKeys[i], *reading.number) &&
                    reopened.value<qint64>(kKeys[i]) == reading.number);
        if (reading.flag)
            require(reopened.set(kKeys[i], *reading.flag) && reopened.value<bool>(kKeys[i]) == reading.flag);
        if (reading.list)
            require(reopened.set(kKeys[i], *reading.list) &&
                    reopened.value<QStringList>(kKeys[i]) == reading.list);
        if (reading.data)
            require(reopened.set(kKeys[i], *reading.data) &&
                    reopened.value<QByteArray>(kKeys[i]) == reading.data);
    }

    // The library loads what it can, and a collection that loaded takes a change.
    TranslationLibrary library(std::make_unique<DefaultsTranslationLibraryStorage>(reopened));
    if (!library.savedLoadError()) {
        const SavedTranslation added = SavedTranslation::make({{"en"}, {"es"}}, "a fuzzed cat", "un gato");
        const auto change = library.save(added);
        require(change.kind == TranslationLibrary::Change::Kind::saved ||
                change.kind == TranslationLibrary::Change::Kind::alreadySaved);
        TranslationLibrary again(std::make_unique<DefaultsTranslationLibraryStorage>(reopened));
        require(!again.savedLoadError() && again.saved() == library.saved());
    }
    if (!library.favoritesLoadError()) {
        require(library.toggleFavorite(TranslationDirection::englishToJapanese()));
        TranslationLibrary again(std::make_unique<DefaultsTranslationLibraryStorage>(reopened));
        require(!again.favoritesLoadError() && again.favorites() == library.favorites());
    }
    return 0;
}
