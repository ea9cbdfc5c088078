#pragma once

#include <QString>

#include <optional>

// The locale service over ICU. ICU turns anything it cannot parse into some default locale, so
// every entry point first checks that the identifier is a well-formed language tag.
namespace tolvane::locale {

// Letters and digits in subtags joined by "-" or "_", starting with a 2–3 letter language.
bool isWellFormedIdentifier(const QString& identifier);

// One canonical form for every written form of an identifier ("EN" → "en", "pt_BR" → "pt-BR",
// "iw" → "he"); nothing for an identifier that is not well formed.
std::optional<QString> canonicalIdentifier(const QString& identifier);

// The shortest identifier that still means the same language ("en-US" → "en", "zh-Hans" → "zh",
// "zh-Hant" stays); the identifier itself when it is not well formed.
QString minimalIdentifier(const QString& identifier);

// The English name of the language ("Japanese", "Portuguese (Brazil)"), or the identifier itself
// when the locale data has none.
QString englishDisplayName(const QString& identifier);

// The language subtag ("zh" for zh-Hant, "nb" for nb-NO), or nothing.
std::optional<QString> languageCode(const QString& identifier);

// The explicit script subtag ("Hant" for zh-Hant), or nothing when the identifier names none.
std::optional<QString> scriptCode(const QString& identifier);

} // namespace tolvane::locale
