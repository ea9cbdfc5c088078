#include "platform/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

QByteArray savedTranslations(int count) {
    QJsonArray list;
    for (int index = 0; index < count; ++index) {
        list.append(QJsonObject{{"id", QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()},
                                {"direction", "v2|en|es"},
                                {"source", QString("A short sentence to translate, number %1.").arg(index)},
                                {"result", QString("Una frase corta para traducir, número %1.").arg(index)}});
    }
    return QJsonDocument(list).toJson(QJsonDocument::Compact);
}

// What every save pays: the lock taken, the file's stamp checked, the whole list written atomically
// and confirmed on disk, then read back through the store.
void writeAndReadBackSavedTranslations(benchmark::State& state) {
    QTemporaryDir dir;
    tolvane::UserDefaults defaults(dir.filePath("tolvane/defaults.json"));
    const QByteArray list = savedTranslations(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        if (!defaults.set("tolvane.savedTranslations", list)) state.SkipWithError("write failed");
        auto stored = defaults.value<QByteArray>("tolvane.savedTranslations");
        if (stored != list) state.SkipWithError("read-back differs");
        benchmark::DoNotOptimize(stored);
    }
    state.SetBytesProcessed(state.iterations() * list.size());
}
BENCHMARK(writeAndReadBackSavedTranslations)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

long peakResidentKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A settings file of nothing but opening brackets, the size given in megabytes, read at start-up:
// what it costs before it is called damaged, in time and in the process's peak memory. Run alone
// (--benchmark_filter=hostile), so that the peak is this file's.
void hostileNestedSettingsFile(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("tolvane/defaults.json");
    QDir().mkpath(dir.filePath("tolvane"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) state.SkipWithError("cannot write the file");
        const QByteArray brackets(1024 * 1024, '[');
        for (int64_t megabyte = 0; megabyte < state.range(0); ++megabyte)
            file.write(brackets);
    }
    const long before = peakResidentKilobytes();
    for (auto _ : state) {
        tolvane::UserDefaults defaults(path);
        if (!defaults.loadError()) state.SkipWithError("the file was accepted");
    }
    state.counters["peakGrowthMB"] = static_cast<double>(peakResidentKilobytes() - before) / 1024.0;
}
BENCHMARK(hostileNestedSettingsFile)->Arg(30)->Arg(50)->Unit(benchmark::kMillisecond);

} // namespace
