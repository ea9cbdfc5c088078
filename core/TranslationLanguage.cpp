/*
 * Supplies the built-in languages and the texts that depend on a language. Names and language
 * codes come from the locale layer on each call, and the code then picks the editor's placeholder
 * and the result heading from a small built-in table.
 */
#include "core/TranslationLanguage.h"

#include "platform/Locale.h"

namespace tolvane {

namespace {

// Falls back to the code as given when the locale layer cannot canonicalise it, so a built-in
// language is never left without an identifier.
TranslationLanguage canonicalLanguage(const QString& code) {
    return TranslationLanguage{locale::canonicalIdentifier(code).value_or(code)};
}

struct LocalTexts {
    QString placeholder;
    QString heading;
};

// Matches the bare language code, so a regional form such as "ja-JP" gets the Japanese texts. A
// missing code equals none of the literals and ends, like an unlisted language, at the English
// texts.
LocalTexts localTexts(const std::optional<QString>& code) {
    if (code == u"id") return {QStringLiteral("Ketik atau tempel teks…"), QStringLiteral("Terjemahan")};
    if (code == u"ja") return {QStringLiteral("テキストを入力または貼り付け…"), QStringLiteral("翻訳")};
    if (code == u"ko") return {QStringLiteral("텍스트를 입력하거나 붙여넣으세요…"), QStringLiteral("번역")};
    if (code == u"nb" || code == u"no")
        return {QStringLiteral("Skriv eller lim inn tekst…"), QStringLiteral("Oversettelse")};
    return {QStringLiteral("Type or paste text…"), QStringLiteral("Translation")};
}

} // namespace

const TranslationLanguage& TranslationLanguage::english() {
    static const TranslationLanguage language = canonicalLanguage(QStringLiteral("en"));
    return language;
}

const TranslationLanguage& TranslationLanguage::japanese() {
    static const TranslationLanguage language = canonicalLanguage(QStringLiteral("ja"));
    return language;
}

const TranslationLanguage& TranslationLanguage::indonesian() {
    static const TranslationLanguage language = canonicalLanguage(QStringLiteral("id"));
    return language;
}

QString TranslationLanguage::englishName() const {
    return locale::englishDisplayName(rawValue);
}

std::optional<QString> TranslationLanguage::languageCode() const {
    return locale::languageCode(rawValue);
}

QString TranslationLanguage::inputPlaceholder() const {
    return localTexts(languageCode()).placeholder;
}

QString TranslationLanguage::translationHeading() const {
    return localTexts(languageCode()).heading;
}

} // namespace tolvane
