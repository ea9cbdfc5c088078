#pragma once

#include "core/TranslationLanguage.h"
#include "platform/TranslationService.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

namespace tolvane {

// The languages the translation engine offers, sorted by English name, and those of them that match
// the user's keyboard layouts. The language menus read both lists and derive their suggestions.
class TranslationLanguageCatalog : public QObject {
    Q_OBJECT

public:
    // What a refresh reads of the system; tests hand in fakes.
    struct Sources {
        std::function<std::unique_ptr<LanguageAvailability>()> makeAvailability;
        // The languages of the enabled keyboard layouts, in layout order.
        std::function<QStringList()> inputSourceLanguages;

        // The Apertium engine and the X server's keyboard layouts.
        static Sources live();
    };

    // Shown when no package manager could be opened for adding language data.
    struct ManualSettingsAlert {
        QString messageText;
        QString informativeText;
        QString button;
    };
    static const ManualSettingsAlert manualSettingsAlert;

    // Starts `program` with `arguments` without a shell; false when it is not installed or did not start.
    using ProgramStarter = std::function<bool(const QString& program, const QStringList& arguments)>;
    static bool startDetached(const QString& program, const QStringList& arguments);

    explicit TranslationLanguageCatalog(Sources sources, QObject* parent = nullptr);

    // Over the live sources; lives until the process ends.
    static TranslationLanguageCatalog& shared();

    const QList<TranslationLanguage>& supported() const { return m_supported; }
    const QList<TranslationLanguage>& keyboard() const { return m_keyboard; }
    bool isRefreshing() const { return m_isRefreshing; }

    // Reloads both lists; asked while a refresh runs, it returns at once and leaves that one to fill them.
    QCoro::Task<> refresh();

    // The supported languages that are neither keyboard languages, suggestions nor `current`.
    QList<TranslationLanguage> otherLanguages(const TranslationLanguage& current) const;
    static QList<TranslationLanguage> otherLanguages(const QList<TranslationLanguage>& supported,
                                                     const QList<TranslationLanguage>& keyboard,
                                                     const TranslationLanguage& current);

    // At most five languages the user may want, from a fixed list, that the keyboard languages and
    // `current` do not already cover.
    static QList<TranslationLanguage> suggestions(const QList<TranslationLanguage>& supported,
                                                  const QList<TranslationLanguage>& keyboard,
                                                  const TranslationLanguage& current);
    // Stable: languages whose names compare equal keep their order.
    static void sortByName(QList<TranslationLanguage>& languages);
    static QList<TranslationLanguage> keyboardLanguages(const QList<TranslationLanguage>& supported,
                                                        const QStringList& inputLanguages);

    // Opens a software centre where the user can add Apertium language data; when none can be
    // started, shows the manual-settings alert through `showAlert` (core cannot show dialogs).
    static void openLanguageSettings(const std::function<void(const ManualSettingsAlert&)>& showAlert,
                                     const ProgramStarter& start = startDetached);

signals:
    void supportedChanged();
    void keyboardChanged();
    void isRefreshingChanged();

private:
    void setSupported(QList<TranslationLanguage> languages);
    void setKeyboard(QList<TranslationLanguage> languages);
    void setRefreshing(bool refreshing);

    Sources m_sources;
    QList<TranslationLanguage> m_supported;
    QList<TranslationLanguage> m_keyboard;
    bool m_isRefreshing = false;
};

} // namespace tolvane
