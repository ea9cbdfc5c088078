/*
 * Tests the catalogue of languages offered for translation. refresh asks the engine and the
 * keyboard layouts for codes, cleans them up and publishes the supported and keyboard lists, from
 * which suggestions and other languages are worked out. The fixture feeds both sources from lists
 * a test can change between refreshes, and its gate can hold a refresh halfway so the state in
 * between can be checked. The last test covers opening a software centre, with a lambda in place
 * of the program launcher.
 */
#include "core/TranslationLanguageCatalog.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <coroutine>
#include <vector>

namespace tolvane {
namespace {

// Holds a refresh inside the engine's answer until the test opens it.
struct Gate {
    // QCoro's tasks may copy what they await, so the waiting coroutine is kept in the gate itself.
    struct Awaiter {
        Gate* gate;
        bool await_ready() const { return gate->isOpen; }
        // There is room for one waiter; a second would overwrite the first, which would then never
        // resume.
        void await_suspend(std::coroutine_handle<> handle) { gate->waiting = handle; }
        void await_resume() const {}
    };

    std::coroutine_handle<> waiting;
    bool isOpen = true;

    Awaiter wait() { return {this}; }
    void open() {
        isOpen = true;
        // The handle is cleared before resuming, since the coroutine may run to its end inside
        // resume and must not be resumed again. Resuming a null handle is undefined, hence the
        // check.
        if (auto handle = std::exchange(waiting, nullptr)) handle.resume();
    }
};

class FakeAvailability final : public LanguageAvailability {
public:
    // Keeps its own copy of the list, so changing the fixture's list later doesn't alter an answer
    // already under way.
    FakeAvailability(QStringList languages, Gate& gate) : m_languages(std::move(languages)), m_gate(gate) {}

    QCoro::Task<QStringList> supportedLanguages() override {
        co_await m_gate.wait();
        co_return QStringList(m_languages);
    }
    QCoro::Task<AvailabilityStatus> status(QString, std::optional<QString>) override {
        co_return AvailabilityStatus::unknown;
    }

private:
    QStringList m_languages;
    Gate& m_gate;
};

QList<TranslationLanguage> languages(const QStringList& identifiers) {
    QList<TranslationLanguage> list;
    for (const QString& identifier : identifiers)
        list.append({identifier});
    return list;
}

QStringList identifiers(const QList<TranslationLanguage>& languages) {
    QStringList list;
    for (const TranslationLanguage& language : languages)
        list.append(language.rawValue);
    return list;
}

class TranslationLanguageCatalogTest : public ::testing::Test {
protected:
    // The lambdas read the fixture's lists when called, not when built, so a later refresh sees
    // changed lists. They capture this, so the catalogue must not call them once the fixture is
    // gone.
    TranslationLanguageCatalog::Sources sources() {
        return {[this] { return std::make_unique<FakeAvailability>(engineLanguages, gate); },
                [this] { return layoutLanguages; }};
    }

    QStringList engineLanguages;
    QStringList layoutLanguages;
    Gate gate;
};

TEST_F(TranslationLanguageCatalogTest, RefreshCanonicalisesDropsRepeatsAndSortsByEnglishName) {
    // Of ten codes seven remain: EN and en merge, iw becomes he and merges with it, and the
    // malformed tag is dropped.
    engineLanguages = {"es", "pt_BR", "EN", "en", "ja", "iw", "he", "id", "not a tag", "ca"};
    layoutLanguages = {"de", "es-MX", "en-GB", "he"};
    TranslationLanguageCatalog catalog(sources());
    test::run(catalog.refresh());

    // Catalan, English, Hebrew, Indonesian, Japanese, Portuguese (Brazil), Spanish
    EXPECT_EQ(identifiers(catalog.supported()), (QStringList{"ca", "en", "he", "id", "ja", "pt-BR", "es"}));
    // German has no pair; es-MX and en-GB fall back to the one language of their code.
    EXPECT_EQ(identifiers(catalog.keyboard()), (QStringList{"es", "en", "he"}));
    EXPECT_FALSE(catalog.isRefreshing());
}

TEST_F(TranslationLanguageCatalogTest, ARefreshWhileOneRunsReturnsAtOnceAndEqualListsNotifyNobody) {
    engineLanguages = {"en", "es"};
    TranslationLanguageCatalog catalog(sources());
    int supportedChanges = 0, keyboardChanges = 0, refreshingChanges = 0;
    QObject::connect(&catalog, &TranslationLanguageCatalog::supportedChanged, [&] { ++supportedChanges; });
    QObject::connect(&catalog, &TranslationLanguageCatalog::keyboardChanged, [&] { ++keyboardChanges; });
    QObject::connect(&catalog, &TranslationLanguageCatalog::isRefreshingChanged,
                     [&] { ++refreshingChanges; });

    gate.isOpen = false;
    // QCoro tasks start running at once, so refresh has already reached the closed gate when this
    // call returns.
    QCoro::Task<> first = catalog.refresh();
    EXPECT_TRUE(catalog.isRefreshing());
    // Would show up in the supported list only if the next call asked the engine itself.
    engineLanguages = {"ja"};
    test::run(catalog.refresh());
    EXPECT_TRUE(catalog.supported().isEmpty());
    gate.open();
    // open resumes the coroutine directly, so the refresh finishes without draining the event
    // loop.
    EXPECT_TRUE(first.isReady());
    EXPECT_EQ(identifiers(catalog.supported()), (QStringList{"en", "es"}));
    EXPECT_EQ(supportedChanges, 1);

    // The same languages in another order sort to an equal list, so supportedChanged stays quiet.
    engineLanguages = {"es", "en"};
    test::run(catalog.refresh());
    EXPECT_EQ(supportedChanges, 1);
    EXPECT_EQ(keyboardChanges, 0);
    // Two refreshes did run, each switching the flag on and off; the call made while one was
    // running adds nothing.
    EXPECT_EQ(refreshingChanges, 4);
}

TEST_F(TranslationLanguageCatalogTest, KeyboardLanguagesMatchExactlyOrByTheOnlyLanguageOfTheirCode) {
    const auto supported = languages({"en", "pt-BR", "pt-PT", "zh-Hans", "nb"});
    struct Case {
        const char* name;
        QStringList input;
        QStringList expected;
    };
    // Two regions share pt, so a bare pt is ambiguous and matches nothing, while zh has only
    // zh-Hans. EN_us becomes en-US, finds no exact match and falls back to en. The line break in
    // the last row isn't trimmed, so that entry doesn't match en.
    const std::vector<Case> cases{
        {"exact", {"pt-PT"}, {"pt-PT"}},
        {"two of the code", {"pt"}, {}},
        {"one of the code", {"zh"}, {"zh-Hans"}},
        {"canonicalised first", {"EN_us", "nb_NO"}, {"en", "nb"}},
        {"repeats dropped", {"en", "en-GB", "en"}, {"en"}},
        {"nothing for garbage", {"", "x", "en\n"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(identifiers(TranslationLanguageCatalog::keyboardLanguages(supported, c.input)), c.expected);
    }
}

TEST_F(TranslationLanguageCatalogTest, SuggestionsAndOtherLanguages) {
    const auto supported = languages({"en", "es", "id", "ja", "ko", "nb", "pt-BR"});
    struct Case {
        const char* name;
        QList<TranslationLanguage> supported;
        QStringList keyboard;
        QString current;
        QStringList suggestions;
    };
    // Suggestions have an order of their own, id before en, and skip languages covered by the
    // keyboard or the current one. The second row leaves out es although it is supported and
    // uncovered, so the result isn't simply everything left over. In the fourth row ja beats ja-JP
    // despite coming later, while en has only en-US to offer.
    const std::vector<Case> cases{
        {"nothing covered", supported, {}, "es", {"id", "en", "ja", "ko", "nb"}},
        {"English keyboard, Japanese current", supported, {"en"}, "ja", {"id", "ko", "nb"}},
        {"a region covers its code", supported, {"en-GB"}, "pt-BR", {"id", "ja", "ko", "nb"}},
        {"exact code preferred over the first of it",
         languages({"ja-JP", "ja", "en-US"}),
         {},
         "es",
         {"en-US", "ja"}},
        {"nothing supported", {}, {}, "en", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(identifiers(TranslationLanguageCatalog::suggestions(c.supported, languages(c.keyboard),
                                                                      {c.current})),
                  c.suggestions);
    }

    engineLanguages = {"en", "es", "id", "ja", "ko", "nb", "pt-BR", "ca"};
    layoutLanguages = {"en", "ca"};
    TranslationLanguageCatalog catalog(sources());
    test::run(catalog.refresh());
    // What remains without the keyboard languages en and ca, the current ja and the suggestions
    // id, ko and nb, sorted by English name: Portuguese before Spanish.
    EXPECT_EQ(identifiers(catalog.otherLanguages({"ja"})), (QStringList{"pt-BR", "es"}));
    EXPECT_EQ(identifiers(catalog.otherLanguages({"es"})), (QStringList{"pt-BR"}));

    // A refresh that finds nothing replaces the old lists with empty ones.
    layoutLanguages.clear();
    engineLanguages.clear();
    test::run(catalog.refresh());
    EXPECT_TRUE(catalog.keyboard().isEmpty());
    EXPECT_TRUE(catalog.otherLanguages({"en"}).isEmpty());
}

TEST(TranslationLanguageSettingsTest, OpensTheFirstSoftwareCentreThatStartsElseShowsTheAlert) {
    struct Started {
        QString program;
        QStringList arguments;
    };
    std::vector<Started> tried;
    std::optional<TranslationLanguageCatalog::ManualSettingsAlert> shown;
    const auto showAlert = [&](const TranslationLanguageCatalog::ManualSettingsAlert& alert) {
        shown = alert;
    };

    TranslationLanguageCatalog::openLanguageSettings(
        showAlert, [&](const QString& program, const QStringList& arguments) {
            tried.push_back({program, arguments});
            // gnome-software is reported as not started, so the second candidate is tried, and its
            // success ends the search without an alert.
            return program == "plasma-discover";
        });
    ASSERT_EQ(tried.size(), 2u);
    EXPECT_EQ(tried[0].program, "gnome-software");
    EXPECT_EQ(tried[1].arguments, (QStringList{"--search", "apertium"}));
    EXPECT_FALSE(shown);

    TranslationLanguageCatalog::openLanguageSettings(
        showAlert, [](const QString&, const QStringList&) { return false; });
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->messageText, "Open your package manager manually");
    EXPECT_EQ(
        shown->informativeText,
        "Use your system's menu to open your package manager. In the package manager, search for apertium → "
        "install a language pair. Tolvane uses Apertium's shared language data.");
    EXPECT_EQ(shown->button, "OK");
}

} // namespace
} // namespace tolvane
