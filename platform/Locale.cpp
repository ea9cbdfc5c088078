/*
 * Checks, normalizes and names language identifiers with ICU. Apart from `isWellFormedIdentifier`,
 * the public functions start in `parse`, which applies that check and gives an ICU locale or
 * nothing. When an identifier cannot be used, those that return an optional give nothing, while
 * `minimalIdentifier` and `englishDisplayName` hand the input back.
 */
#include "platform/Locale.h"

#include <QRegularExpression>

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace tolvane::locale {

namespace {

constexpr int kLongestIdentifier = 64;

std::optional<icu::Locale> parse(const QString& identifier) {
    if (!isWellFormedIdentifier(identifier)) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    // ICU's tag parser wants hyphens, so "zh_Hans" becomes "zh-Hans". The check above lets only
    // ASCII through, so Latin-1 loses nothing.
    const QByteArray tag = QString(identifier).replace('_', '-').toLatin1();
    icu::Locale locale = icu::Locale::forLanguageTag(tag.constData(), status);
    // "und" is well formed but leaves the language empty, and is refused here.
    if (U_FAILURE(status) || locale.isBogus() || std::strlen(locale.getLanguage()) == 0) return std::nullopt;
    return locale;
}

QString toQString(const icu::UnicodeString& text) {
    // Both libraries store UTF-16, so the units are copied as they are. The length is passed
    // because ICU's buffer need not end in a zero.
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

} // namespace

bool isWellFormedIdentifier(const QString& identifier) {
    // `\z` matches only at the very end, where `$` would also accept a trailing line break.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z]{2,3}(?:[-_][A-Za-z0-9]{1,8})*\\z"));
    return identifier.size() <= kLongestIdentifier && pattern.match(identifier).hasMatch();
}

std::optional<QString> canonicalIdentifier(const QString& identifier) {
    auto locale = parse(identifier);
    if (!locale) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    // Replaces withdrawn codes with current ones: "iw" becomes "he".
    locale->canonicalize(status);
    if (U_FAILURE(status)) return std::nullopt;
    status = U_ZERO_ERROR;
    const std::string tag = locale->toLanguageTag<std::string>(status);
    if (U_FAILURE(status) || tag.empty() || tag == "und") return std::nullopt;
    return QString::fromStdString(tag);
}

QString minimalIdentifier(const QString& identifier) {
    auto locale = parse(identifier);
    if (!locale) return identifier;
    UErrorCode status = U_ZERO_ERROR;
    // Drops the subtags ICU would fill in again as the likely ones: "zh-Hans-CN" becomes "zh".
    locale->minimizeSubtags(status);
    if (U_FAILURE(status)) return identifier;
    const std::string tag = locale->toLanguageTag<std::string>(status);
    if (U_FAILURE(status) || tag.empty() || tag == "und") return identifier;
    return QString::fromStdString(tag);
}

QString englishDisplayName(const QString& identifier) {
    const auto locale = parse(identifier);
    if (!locale) return identifier;
    icu::UnicodeString name;
    locale->getDisplayName(icu::Locale::getEnglish(), name);
    const QString result = toQString(name);
    // ICU echoes the code back when it has no name for the language.
    if (result.isEmpty() || result == QString::fromLatin1(locale->getLanguage())) return identifier;
    // ... and a variant it has no name for in capitals ("Occitan (ARANES)").
    const QString variant = QString::fromLatin1(locale->getVariant());
    if (variant.isEmpty() || !result.contains(variant)) return result;
    static const QHash<QString, QString> variantNames{
        {QStringLiteral("ARANES"), QStringLiteral("Aranese")},
        {QStringLiteral("VALENCIA"), QStringLiteral("Valencian")},
    };
    // A variant outside the table keeps its first capital and is lowered after it: "FONIPA"
    // becomes "Fonipa".
    const QString variantName = variantNames.value(variant, variant.left(1) + variant.mid(1).toLower());
    return QString(result).replace(variant, variantName);
}

std::optional<QString> languageCode(const QString& identifier) {
    const auto locale = parse(identifier);
    if (!locale) return std::nullopt;
    return QString::fromLatin1(locale->getLanguage());
}

std::optional<QString> scriptCode(const QString& identifier) {
    const auto locale = parse(identifier);
    // The script is not inferred: "zh-Hant-TW" gives "Hant", but "zh-TW" gives nothing.
    if (!locale || std::strlen(locale->getScript()) == 0) return std::nullopt;
    return QString::fromLatin1(locale->getScript());
}

} // namespace tolvane::locale
