#pragma once

#include "core/BetaGuidance.h"
#include "core/DefaultsTranslationLibraryStorage.h"
#include "core/TranslationHandoffRouter.h"
#include "core/TranslationLanguageCatalog.h"
#include "core/TranslationViewModel.h"
#include "platform/Clipboard.h"
#include "platform/UserDefaults.h"
#include "support/TestSupport.h"
#include "window/ContentView.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>

namespace tolvane::test {

using namespace std::chrono_literals;

// The languages a fake engine offers.
class FakeLanguages final : public LanguageAvailability {
public:
    QCoro::Task<QStringList> supportedLanguages() override {
        co_return QStringList{"ca", "en", "es", "eu", "fr", "id", "ja", "ko", "nb", "nn", "pt-BR"};
    }
    QCoro::Task<AvailabilityStatus> status(QString, std::optional<QString>) override {
        co_return AvailabilityStatus::installed;
    }
};

// One translation view in a plain window, over a fresh store and clipboard, with an engine whose
// availability and translations take time on a manual clock.
class TranslationViewFixture : public ::testing::Test {
protected:
    TranslationViewFixture() : guidance(defaults) { run(catalog.refresh()); }
    ~TranslationViewFixture() override {
        window.reset();
        testEnded.cancel();
        drainEvents();
    }

    TranslationDependencies dependencies() {
        TranslationDependencies result;
        result.availability = [this](TranslationDirection direction, CancellationToken) {
            return fakeAvailability(std::move(direction));
        };
        result.now = [] { return QDateTime(QDate(2026, 1, 31), QTime(15, 41)); };
        result.announce = [this](const QString& text) { announcements << text; };
        result.session = [this](TranslationDirection) {
            return fakeTranslation(model().sourceText().trimmed());
        };
        return result;
    }

    // The fake engine's steps are the fixture's coroutines, not the lambdas': a lambda goes with
    // the view that holds it, and a step may still sleep when the view goes.
    QCoro::Task<AvailabilityStatus> fakeAvailability(TranslationDirection direction) {
        co_await clock.sleep(availabilityDelay, testEnded);
        const auto found = availability.find(direction.id());
        co_return found == availability.end() ? AvailabilityStatus::installed : found->second;
    }
    QCoro::Task<TranslationOperation::Outcome> fakeTranslation(QString text) {
        co_await clock.sleep(translationDelay, testEnded);
        co_return outcome.value_or(TranslationOperation::Outcome::translated(translate(text)));
    }

    // A stand-in for the engine that is easy to recognise in a test: "hello" becomes "HOLA·hello".
    static QString translate(const QString& text) { return QStringLiteral("HOLA·") + text; }

    // The Quick Panel's view as its controller builds it, with the controller's hooks; the caller
    // (the panel window) owns it.
    ContentView* makeQuickPanelContent(QuickPanelHooks hooks, TranslationDependencies engine) {
        TranslationViewHost host;
        host.clipboard = clipboard.clipboard();
        host.isPointerEvent = [] { return false; };
        host.guidance = &guidance;
        host.handoffRouter = &router;
        host.quickPanel = std::move(hooks);
        return new ContentView(std::make_unique<TranslationViewModel>(TranslationViewModel::Surface::quickPanel,
                                                                      library, TranslationPairMemory(defaults),
                                                                      std::move(engine), std::move(host),
                                                                      diagnostics, clock),
                               catalog, LanguageMenuPresenter{});
    }

    // `engine` replaces the fake engine, for a view that translates with Apertium.
    ContentView& makeView(bool isQuickPanel,
                          const TranslationDirection& pair = TranslationDirection::englishToIndonesian(),
                          std::optional<TranslationDependencies> engine = std::nullopt) {
        const auto editor =
            isQuickPanel ? TranslationPairMemory::Editor::quickPanel : TranslationPairMemory::Editor::main;
        TranslationPairMemory(defaults).remember(editor, pair);
        TranslationViewHost host;
        host.clipboard = clipboard.clipboard();
        host.isPointerEvent = [this] { return pointerEvent; };
        host.guidance = &guidance;
        host.handoffRouter = &router;
        host.quickPanel.close = [this] { ++panelCloses; };
        host.quickPanel.closeForHandoff = [this] { ++panelCloses; };
        host.quickPanel.panelFrame = [] { return std::optional(QRect(100, 100, 480, 350)); };
        host.quickPanel.showCopyConfirmation = [](const QString&, Duration, const QRect&) {};
        host.quickPanel.setTranslating = [](bool) {};
        host.quickPanel.setComposing = [](bool) {};
        auto model = std::make_unique<TranslationViewModel>(
            isQuickPanel ? TranslationViewModel::Surface::quickPanel : TranslationViewModel::Surface::main,
            library, TranslationPairMemory(defaults), engine ? *engine : dependencies(), std::move(host),
            diagnostics, clock);
        view = new ContentView(std::move(model), catalog,
                               LanguageMenuPresenter{[this](auto side, const auto& items, QWidget*,
                                                            auto select, auto completion) {
                                   presentedMenus.push_back({side, items, select, completion});
                               }});
        view->resize(isQuickPanel ? ContentView::quickPanelSize : ContentView::mainWindowSize);
        window.reset(view);
        view->show();
        drainEvents();
        return *view;
    }

    TranslationViewModel& model() { return view->model(); }

    // Leaves the settings file as a slip of a hand edit might, damaged at line 3, and has the
    // library read it again.
    bool damageSettingsFile() {
        QFile file(directory.filePath(QStringLiteral("defaults.json")));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
        file.write(
            "{\n  \"tolvane.favoritePairs\": [\"v2|en|es\"],\n  {\"tolvane.savedTranslations\": []}\n");
        file.close();
        library.load();
        return true;
    }

    // Lets started tasks reach their first wait, then moves the clock on.
    void advance(Duration duration) {
        drainEvents();
        clock.advance(duration);
        drainEvents();
    }

    ManualClock clock;
    // Ends the fake engine's steps that nothing else cancels once the test is over: the clock
    // stops with the test, and a step left asleep on it would never end.
    CancellationToken testEnded;
    bool pointerEvent = false; // whether the action being handled counts as a click
    Duration availabilityDelay = 100ms;
    Duration translationDelay = 200ms;
    std::map<QString, AvailabilityStatus> availability; // by pair id; installed when absent
    std::optional<TranslationOperation::Outcome> outcome;
    QTemporaryDir directory;
    UserDefaults defaults{directory.filePath(QStringLiteral("defaults.json"))};
    TranslationLibrary library{std::make_unique<DefaultsTranslationLibraryStorage>(defaults)};
    DiagnosticsStore diagnostics;
    TranslationLanguageCatalog catalog{
        {[] { return std::make_unique<FakeLanguages>(); }, [] { return QStringList{QStringLiteral("en")}; }}};
    MemoryClipboard clipboard;
    BetaGuidance guidance;
    TranslationHandoffRouter router;
    QStringList announcements;
    int panelCloses = 0;
    struct PresentedMenu {
        LanguageMenuModel::Side side;
        LanguageMenuModel items;
        LanguageMenuPresenter::Select select;
        LanguageMenuPresenter::Completion completion;
    };
    std::vector<PresentedMenu> presentedMenus;
    ContentView* view = nullptr;
    std::unique_ptr<QWidget> window;
};

} // namespace tolvane::test
