/*
 * Times the sidebar against a library of generated translations, with the count taken from the
 * benchmark argument. Each run fills a temporary settings file, builds a library over it and opens
 * new sidebars on that one library. Painting has to be forced, so settle follows each step that
 * changes what is shown.
 */
#include "core/DefaultsTranslationLibraryStorage.h"
#include "core/TranslationLibrary.h"
#include "platform/UserDefaults.h"
#include "window/sidebar/TranslationSidebar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace tolvane;

const TranslationDirection englishToSpanish{{"en"}, {"es"}};

// A library holding `count` saved translations and a handful of favourite pairs.
class FilledLibrary {
public:
    explicit FilledLibrary(int count) : m_defaults(m_dir.filePath("tolvane/defaults.json")) {
        QList<SavedTranslation> records;
        for (int index = 0; index < count; ++index)
            records.append(SavedTranslation::make(
                englishToSpanish, QString("A short sentence to translate, number %1.").arg(index),
                QString("Una frase corta para traducir, número %1.").arg(index)));
        // Both keys are stored before the library is built over the same defaults, so it finds
        // them whenever it loads.
        m_defaults.set(DefaultsTranslationLibraryStorage::kSavedKey, SavedTranslation::encodeList(records));
        m_defaults.set(
            DefaultsTranslationLibraryStorage::kFavoritesKey,
            QStringList{"englishToJapanese", "v2|en|es", "v2|es|en", "v2|en|fr", "v2|fr|en", "v2|de|en"});
        library = std::make_unique<TranslationLibrary>(
            std::make_unique<DefaultsTranslationLibraryStorage>(m_defaults));
    }

    std::unique_ptr<TranslationLibrary> library;

private:
    // Declared before m_defaults because members are initialised in declaration order and
    // m_defaults takes its path from this folder.
    QTemporaryDir m_dir;
    UserDefaults m_defaults;
};

// Builds the sidebar as the main window shows it, laid out and painted once.
std::unique_ptr<TranslationSidebar> openSidebar(TranslationLibrary& library) {
    auto sidebar = std::make_unique<TranslationSidebar>(
        library, TranslationSidebar::ViewState{englishToSpanish, true, false, std::nullopt},
        [](const TranslationDirection&) {}, [](const SavedTranslation&) {});
    sidebar->resize(TranslationSidebar::sidebarWidth, 366);
    sidebar->show();
    return sidebar;
}

void settle(QWidget& widget) {
    // Delivers queued layout and update events first, so that the grab renders the final geometry.
    // DoNotOptimize keeps the otherwise unused picture from being discarded.
    QApplication::sendPostedEvents();
    benchmark::DoNotOptimize(widget.grab());
}

// Opening the sidebar: both sections in their short lists.
void openSidebarWithSavedTranslations(benchmark::State& state) {
    FilledLibrary filled(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto sidebar = openSidebar(*filled.library);
        settle(*sidebar);
    }
}
BENCHMARK(openSidebarWithSavedTranslations)->Arg(1000)->Unit(benchmark::kMillisecond);

// "Show More" in the saved section: every saved translation gets its row.
void showAllSavedTranslations(benchmark::State& state) {
    FilledLibrary filled(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Opening and first painting the short lists stay outside the measurement, which covers
        // only the click and the repaint after it.
        state.PauseTiming();
        auto sidebar = openSidebar(*filled.library);
        settle(*sidebar);
        state.ResumeTiming();
        sidebar->savedShowMore()->click();
        settle(*sidebar);
        state.PauseTiming();
        sidebar.reset();
        // Objects left to deleteLater wait for this explicit flush. Without it they could pile up
        // from one iteration to the next.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(showAllSavedTranslations)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
