#include "core/DefaultsTranslationLibraryStorage.h"
#include "core/TranslationLibrary.h"
#include "platform/UserDefaults.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

using namespace tolvane;

const TranslationDirection englishToSpanish{{"en"}, {"es"}};

// A translation as users save them: a few sentences on each side, with accents and quotes.
QString realisticSource(int index) {
    return QString("The meeting on the \"new schedule\" moved to Thursday, %1 at half past nine. Please "
                   "bring the "
                   "draft of the quarterly report and the figures from the northern office. If you cannot "
                   "come, tell Ana before Wednesday so that she can send you the notes afterwards.")
        .arg(index);
}

QString realisticResult(int index) {
    return QString("La reunión sobre el «nuevo horario» se trasladó al jueves, %1 a las nueve y media. Por "
                   "favor, "
                   "traiga el borrador del informe trimestral y las cifras de la oficina del norte. Si no "
                   "puede venir, avísele a Ana antes del miércoles para que ella le envíe las notas después.")
        .arg(index);
}

// Records of one short sentence, or of a few sentences each.
enum RecordLength : int64_t { shortRecords = 0, realisticRecords = 1 };

SavedTranslation recordNumber(int index, int64_t length) {
    if (length == realisticRecords)
        return SavedTranslation::make(englishToSpanish, realisticSource(index), realisticResult(index));
    return SavedTranslation::make(englishToSpanish,
                                  QString("A short sentence to translate, number %1.").arg(index),
                                  QString("Una frase corta para traducir, número %1.").arg(index));
}

// A settings file holding `count` saved translations and a few favourites.
void fillStore(const QString& path, int count, int64_t length) {
    UserDefaults defaults(path);
    QList<SavedTranslation> records;
    records.reserve(count);
    for (int index = 0; index < count; ++index)
        records.append(recordNumber(index, length));
    defaults.set(DefaultsTranslationLibraryStorage::kSavedKey, SavedTranslation::encodeList(records));
    defaults.set(DefaultsTranslationLibraryStorage::kFavoritesKey,
                 QStringList{"englishToJapanese", "v2|en|es"});
}

void libraryArguments(benchmark::internal::Benchmark* bench) {
    bench->ArgNames({"records", "realistic"});
    for (const int64_t length : {shortRecords, realisticRecords})
        for (const int64_t count : {1000, 10000})
            bench->Args({count, length});
}

// What a launch pays: the settings file opened and both collections decoded and checked.
void loadLibrary(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("tolvane/defaults.json");
    fillStore(path, static_cast<int>(state.range(0)), state.range(1));
    for (auto _ : state) {
        UserDefaults defaults(path);
        TranslationLibrary library(std::make_unique<DefaultsTranslationLibraryStorage>(defaults));
        if (library.saved().size() != state.range(0)) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(library.saved().data());
    }
}
BENCHMARK(loadLibrary)->Apply(libraryArguments)->Unit(benchmark::kMillisecond);

// A launch followed by one save: the settings file read, both collections decoded and checked, then
// the whole saved list encoded, written atomically and confirmed.
void loadAndSaveLibrary(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("tolvane/defaults.json");
    fillStore(path, static_cast<int>(state.range(0)), state.range(1));
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fillStore(path, static_cast<int>(state.range(0)), state.range(1));
        const SavedTranslation extra = SavedTranslation::make(
            englishToSpanish, QString("One more sentence, round %1.").arg(++round), "Una frase más.");
        state.ResumeTiming();
        UserDefaults defaults(path);
        TranslationLibrary library(std::make_unique<DefaultsTranslationLibraryStorage>(defaults));
        if (library.save(extra).kind != TranslationLibrary::Change::Kind::saved)
            state.SkipWithError("save failed");
    }
}
BENCHMARK(loadAndSaveLibrary)->Apply(libraryArguments)->Unit(benchmark::kMillisecond);

// The floor under a launch and a save on this disk: the settings file's own bytes read whole into
// a fresh buffer, then written to a new file, synced and renamed over it, with nothing else done.
void readAndWriteLibraryFileAlone(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("tolvane/defaults.json");
    fillStore(path, static_cast<int>(state.range(0)), state.range(1));
    const QByteArray file = QFile::encodeName(path);
    const QByteArray temporary = file + ".new";
    for (auto _ : state) {
        const int reading = ::open(file.constData(), O_RDONLY | O_CLOEXEC);
        QByteArray bytes(::lseek(reading, 0, SEEK_END), Qt::Uninitialized);
        const bool read = ::pread(reading, bytes.data(), bytes.size(), 0) == bytes.size();
        ::close(reading);
        const int writing = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const bool written = ::write(writing, bytes.constData(), bytes.size()) == bytes.size() &&
                             ::fdatasync(writing) == 0;
        ::close(writing);
        if (!read || !written || ::rename(temporary.constData(), file.constData()) != 0)
            state.SkipWithError("file access failed");
    }
}
BENCHMARK(readAndWriteLibraryFileAlone)->Apply(libraryArguments)->Unit(benchmark::kMillisecond);

// What pressing Save pays: the same-content scan, the whole list encoded, written atomically and
// confirmed. Each iteration saves one translation and removes it again (two writes).
void saveAndRemoveTranslation(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("tolvane/defaults.json");
    fillStore(path, static_cast<int>(state.range(0)), state.range(1));
    UserDefaults defaults(path);
    TranslationLibrary library(std::make_unique<DefaultsTranslationLibraryStorage>(defaults));
    const SavedTranslation extra =
        SavedTranslation::make(englishToSpanish, "One more sentence.", "Una frase más.");
    for (auto _ : state) {
        if (library.save(extra).kind != TranslationLibrary::Change::Kind::saved)
            state.SkipWithError("save failed");
        if (library.remove(extra).kind != TranslationLibrary::Change::Kind::removed)
            state.SkipWithError("remove failed");
    }
}
BENCHMARK(saveAndRemoveTranslation)->Apply(libraryArguments)->Unit(benchmark::kMillisecond);

} // namespace
