#include "platform/UserDefaults.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QUuid>

#include <benchmark/benchmark.h>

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

} // namespace
