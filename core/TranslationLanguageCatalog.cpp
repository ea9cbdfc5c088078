/*
 * Loads the engine's languages and sorts them into the groups a language menu needs. A refresh
 * awaits the engine's list, cleans and sorts it, then matches the keyboard layouts against it;
 * listeners hear of each list only when it changed. Suggestions and the remaining languages are
 * computed on demand from those two lists and the current language. Separately, it starts a
 * software centre for adding language data, or falls back to an alert.
 */
#include "core/TranslationLanguageCatalog.h"

#include "platform/ApertiumTranslationEngine.h"
#include "platform/KeyboardLanguages.h"
#include "platform/Locale.h"

#include <QCollator>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>
#include <array>

namespace tolvane {

namespace {

// Languages offered even without a matching keyboard layout, in this order.
constexpr std::array kSuggestedCodes = {"id", "en", "ja", "ko", "nb"};

// One program to try, with the arguments that open it on the search; an empty list just starts the
// program.
struct SoftwareCentre {
    const char* program;
    QStringList arguments;
};

// Apertium's language pairs are distribution packages named "apertium-…"; the software centres open
// on a search for them. Fixed arguments only: nothing the user stored reaches the command.
const std::array<SoftwareCentre, 3>& softwareCentres() {
    static const std::array<SoftwareCentre, 3> centres = {{
        {"gnome-software", {QStringLiteral("--search"), QStringLiteral("apertium")}},
        {"plasma-discover", {QStringLiteral("--search"), QStringLiteral("apertium")}},
        {"synaptic-pkexec", {}},
    }};
    return centres;
}

// Keeps the first occurrence of each identifier and the order of the rest. A hash set tracks what
// was seen, so the list is walked only once.
QList<TranslationLanguage> withoutRepeats(const QList<TranslationLanguage>& languages) {
    QList<TranslationLanguage> unique;
    QSet<QString> seen;
    for (const TranslationLanguage& language : languages) {
        if (seen.contains(language.rawValue)) continue;
        seen.insert(language.rawValue);
        unique.append(language);
    }
    return unique;
}

} // namespace

const TranslationLanguageCatalog::ManualSettingsAlert TranslationLanguageCatalog::manualSettingsAlert{
    QStringLiteral("Open your package manager manually"),
    QStringLiteral("Use your system's menu to open your package manager. In the package manager, search for "
                   "apertium → install a language pair. Tolvane uses Apertium's shared language data."),
    QStringLiteral("OK"),
};

// The keyboard function is qualified because, inside this class, the plain name finds the static
// member that takes two lists.
TranslationLanguageCatalog::Sources TranslationLanguageCatalog::Sources::live() {
    return Sources{[] { return TranslationEngine::shared().makeAvailability(); },
                   [] { return tolvane::keyboardLanguages(); }};
}

TranslationLanguageCatalog& TranslationLanguageCatalog::shared() {
    static TranslationLanguageCatalog catalog(Sources::live());
    return catalog;
}

TranslationLanguageCatalog::TranslationLanguageCatalog(Sources sources, QObject* parent)
    : QObject(parent), m_sources(std::move(sources)) {}

QCoro::Task<> TranslationLanguageCatalog::refresh() {
    // The flag is set before the first suspension, so a second call made while this one waits for
    // the engine ends here and cannot interleave its results.
    if (m_isRefreshing) co_return;
    setRefreshing(true);

    // Held in the coroutine's frame, so the object stays alive until its awaited answer arrives.
    const std::unique_ptr<LanguageAvailability> availability = m_sources.makeAvailability();
    const QStringList identifiers = co_await availability->supportedLanguages();

    QList<TranslationLanguage> languages;
    for (const QString& identifier : identifiers) {
        // Identifiers that cannot be canonicalised are dropped. Two spellings of one language
        // become equal here, which is why repeats are removed after this loop and not before it.
        if (auto canonical = locale::canonicalIdentifier(identifier)) languages.append({*canonical});
    }
    languages = withoutRepeats(languages);
    sortByName(languages);
    setSupported(std::move(languages));
    // Must follow `setSupported`, since the matching reads the new `m_supported`. A listener to
    // `supportedChanged` therefore still sees the previous keyboard list.
    setKeyboard(keyboardLanguages(m_supported, m_sources.inputSourceLanguages()));

    // Cleared last, so whoever hears that the refresh ended finds both lists up to date.
    setRefreshing(false);
}

QList<TranslationLanguage>
TranslationLanguageCatalog::otherLanguages(const TranslationLanguage& current) const {
    return otherLanguages(m_supported, m_keyboard, current);
}

QList<TranslationLanguage>
TranslationLanguageCatalog::otherLanguages(const QList<TranslationLanguage>& supported,
                                           const QList<TranslationLanguage>& keyboard,
                                           const TranslationLanguage& current) {
    // Suggestions are recomputed from the same three inputs, so a language offered there is not
    // listed again here. With "en", "en-GB" and "id" supported, no keyboard languages and "en-GB"
    // current, "id" is the suggestion and "en" the only one left.
    const QList<TranslationLanguage> suggested = suggestions(supported, keyboard, current);
    QList<TranslationLanguage> others;
    for (const TranslationLanguage& language : supported) {
        if (language == current || keyboard.contains(language) || suggested.contains(language)) continue;
        others.append(language);
    }
    return others;
}

QList<TranslationLanguage>
TranslationLanguageCatalog::suggestions(const QList<TranslationLanguage>& supported,
                                        const QList<TranslationLanguage>& keyboard,
                                        const TranslationLanguage& current) {
    // Coverage goes by language code, not full identifier: a current "en-GB" already rules out
    // suggesting "en".
    QSet<QString> covered;
    for (const TranslationLanguage& language : keyboard) {
        if (auto code = language.languageCode()) covered.insert(*code);
    }
    if (auto code = current.languageCode()) covered.insert(*code);

    QList<TranslationLanguage> suggested;
    for (const char* preferred : kSuggestedCodes) {
        const QString code = QString::fromLatin1(preferred);
        if (covered.contains(code)) continue;
        std::optional<TranslationLanguage> chosen;
        // The bare code wins wherever it stands in the list; otherwise the first variant is taken.
        // For "ko", a list of "ko-KR" and then "ko" gives "ko", and "ko-KR" alone gives "ko-KR". A
        // code with no supported language yields no suggestion.
        for (const TranslationLanguage& language : supported) {
            if (language.languageCode() != code) continue;
            if (language.rawValue == code) {
                chosen = language;
                break;
            }
            if (!chosen) chosen = language;
        }
        if (chosen) suggested.append(*chosen);
    }
    return suggested;
}

void TranslationLanguageCatalog::sortByName(QList<TranslationLanguage>& languages) {
    // The order a file manager gives names: case-insensitive, digits by numeric value.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    // Each name is looked up once and carried beside its language, so the comparisons do not
    // repeat the lookup.
    QList<std::pair<QString, TranslationLanguage>> named;
    named.reserve(languages.size());
    for (const TranslationLanguage& language : languages)
        named.append({language.englishName(), language});
    std::stable_sort(named.begin(), named.end(),
                     [&](const auto& a, const auto& b) { return collator.compare(a.first, b.first) < 0; });
    for (qsizetype i = 0; i < named.size(); ++i)
        languages[i] = named[i].second;
}

// Follows the order of the layouts. An exact identifier is preferred; failing that, a language
// with the same code is taken if it is the only one. With just "en" supported, layouts "en-US" and
// "en-GB" both lead to "en", and the final pass reduces them to one entry.
QList<TranslationLanguage>
TranslationLanguageCatalog::keyboardLanguages(const QList<TranslationLanguage>& supported,
                                              const QStringList& inputLanguages) {
    QList<TranslationLanguage> matched;
    for (const QString& input : inputLanguages) {
        const auto canonical = locale::canonicalIdentifier(input);
        if (!canonical) continue;
        const auto exact =
            std::find_if(supported.begin(), supported.end(), [&](const TranslationLanguage& language) {
                return language.rawValue == *canonical;
            });
        if (exact != supported.end()) {
            matched.append(*exact);
            continue;
        }
        const std::optional<QString> code = locale::languageCode(*canonical);
        QList<TranslationLanguage> sameCode;
        for (const TranslationLanguage& language : supported) {
            if (language.languageCode() == code) sameCode.append(language);
        }
        // Two candidates (pt-BR and pt-PT for a "pt" layout) leave the choice to the user.
        if (sameCode.size() == 1) matched.append(sameCode.first());
    }
    return withoutRepeats(matched);
}

bool TranslationLanguageCatalog::startDetached(const QString& program, const QStringList& arguments) {
    // Looking the program up first tells a missing one apart without trying to start it, and the
    // path found is the one that runs.
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty()) return false;
    return QProcess::startDetached(path, arguments);
}

void TranslationLanguageCatalog::openLanguageSettings(
    const std::function<void(const ManualSettingsAlert&)>& showAlert, const ProgramStarter& start) {
    // Tried in table order, stopping at the first that starts. Success means only that the process
    // was launched; the alert appears when every attempt returned false.
    for (const SoftwareCentre& centre : softwareCentres()) {
        if (start(QString::fromLatin1(centre.program), centre.arguments)) return;
    }
    showAlert(manualSettingsAlert);
}

// List equality includes order, so a mere reordering also counts as a change. The member is
// assigned before the signal, as in the two setters below, so slots that read it back get the new
// value.
void TranslationLanguageCatalog::setSupported(QList<TranslationLanguage> languages) {
    if (m_supported == languages) return;
    m_supported = std::move(languages);
    emit supportedChanged();
}

void TranslationLanguageCatalog::setKeyboard(QList<TranslationLanguage> languages) {
    if (m_keyboard == languages) return;
    m_keyboard = std::move(languages);
    emit keyboardChanged();
}

void TranslationLanguageCatalog::setRefreshing(bool refreshing) {
    if (m_isRefreshing == refreshing) return;
    m_isRefreshing = refreshing;
    emit isRefreshingChanged();
}

} // namespace tolvane
