#pragma once

#include <QHashFunctions>
#include <QString>

#include <optional>

namespace tolvane {

// A language by its canonical identifier ("en", "zh-Hans", "pt-BR"). The type keeps what it is
// given; whoever makes one from outside text canonicalises first.
struct TranslationLanguage {
    QString rawValue;

    const QString& id() const { return rawValue; }

    static const TranslationLanguage& english();
    static const TranslationLanguage& japanese();
    static const TranslationLanguage& indonesian();

    // The name in English ("Japanese"), or the identifier when the locale data has none.
    QString englishName() const;
    // The language subtag ("zh" for zh-Hant), or nothing.
    std::optional<QString> languageCode() const;
    // The source editor's placeholder, written in this language where we have it.
    QString inputPlaceholder() const;
    // The result area's heading, written in this language where we have it.
    QString translationHeading() const;

    bool operator==(const TranslationLanguage&) const = default;
};

inline size_t qHash(const TranslationLanguage& language, size_t seed = 0) {
    return qHash(language.rawValue, seed);
}

} // namespace tolvane
