#include "core/DefaultsTranslationLibraryStorage.h"
#include "core/TranslationLibrary.h"
#include "platform/UserDefaults.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace tolvane;

const TranslationDirection englishToSpanish{{"en"}, {"es"}};

// A settings file holding `count` saved translations and a few favourites.
void fillStore(const QString& path, int count) {
    UserDefaults defaults(path);
    QList<SavedTranslation> records;
    records.reserve(count);
    for (int index = 0; index < count; ++index) {
        records.append(SavedTranslation::make(
            englishToSpanish, QString("A short sentence to translate, number %1.").arg(index),
            QString("Una frase corta para traducir, número %1.").arg(index)));
    }
    defaults.set(DefaultsTranslationLibraryStorage::kSavedKey, SavedTranslation::encodeList(records));
    defaults.set(DefaultsTranslationLibraryStorage::kFavoritesKey,
                 QStringList{"englishToJapanese", "v2|en|es"});
}

// What a launch pays: the settings file opened and both collections decoded and checked.
void loadLibrary(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("tolvane/defaults.json");
    fillStore(path, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        UserDefaults defaults(path);
        TranslationLibrary library(std::make_unique<DefaultsTranslationLibraryStorage>(defaults));
        if (library.saved().size() != state.range(0)) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(library.saved().data());
    }
}
BENCHMARK(loadLibrary)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// A launch followed by one save: the settings file read, both collections decoded and checked, then
// the whole saved list encoded, written atomically and confirmed.
void loadAndSaveLibrary(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("tolvane/defaults.json");
    fillStore(path, static_cast<int>(state.range(0)));
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fillStore(path, static_cast<int>(state.range(0)));
        const SavedTranslation extra = SavedTranslation::make(
            englishToSpanish, QString("One more sentence, round %1.").arg(++round), "Una frase más.");
        state.ResumeTiming();
        UserDefaults defaults(path);
        TranslationLibrary library(std::make_unique<DefaultsTranslationLibraryStorage>(defaults));
        if (library.save(extra).kind != TranslationLibrary::Change::Kind::saved)
            state.SkipWithError("save failed");
    }
}
BENCHMARK(loadAndSaveLibrary)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// What pressing Save pays: the same-content scan, the whole list encoded, written atomically and
// read back. Each iteration saves one translation and removes it again (two writes).
void saveAndRemoveTranslation(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("tolvane/defaults.json");
    fillStore(path, static_cast<int>(state.range(0)));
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
BENCHMARK(saveAndRemoveTranslation)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
