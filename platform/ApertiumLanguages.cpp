#include "platform/ApertiumLanguages.h"

#include "platform/Locale.h"

#include <QHash>
#include <QRegularExpression>

#include <unicode/locid.h>

namespace tolvane::apertium {

namespace {

struct Entry {
    const char* tag;
    QStringList codes; // as they appear in mode names, the current form first
};

// Regional and script forms have rows of their own; a tag falls back to its language's row only
// as codesForTag describes. Serbo-Croatian pairs write Latin script, so Serbian counts only in
// Latin; its country variants serve Croatian and Bosnian.
const QList<Entry>& table() {
    static const QList<Entry> entries = {
        {"af", {"afr", "af"}},
        {"an", {"arg", "an"}},
        {"ast", {"ast"}},
        {"be", {"bel", "be"}},
        {"bg", {"bul", "bg"}},
        {"br", {"bre", "br"}},
        {"bs", {"hbs_BS", "hbs"}},
        {"ca", {"cat", "ca"}},
        {"ca-valencia", {"cat_valencia", "ca_valencia"}},
        {"da", {"dan", "da"}},
        {"en", {"eng", "en"}},
        {"en-US", {"eng_US", "en_US"}},
        {"en-GB", {"eng_GB", "en_GB"}},
        {"eo", {"epo", "eo"}},
        {"es", {"spa", "es"}},
        {"eu", {"eus", "eu"}},
        {"fr", {"fra", "fr"}},
        {"frp", {"frp"}},
        {"gl", {"glg", "gl"}},
        {"hi", {"hin", "hi"}},
        {"hr", {"hbs_HR", "hbs"}},
        {"id", {"ind", "id"}},
        {"is", {"isl", "is"}},
        {"it", {"ita", "it"}},
        {"mk", {"mkd", "mk"}},
        {"ms", {"zlm", "msa", "ms"}},
        {"nb", {"nob"}},
        {"nl", {"nld", "nl"}},
        {"nn", {"nno"}},
        {"oc", {"oci", "oc"}},
        {"oc-aranes", {"oci_aran", "oc_aran"}},
        {"pl", {"pol", "pl"}},
        {"pt", {"por", "pt"}},
        {"pt-BR", {"por_BR", "pt_BR"}},
        {"ro", {"ron", "ro"}},
        {"ru", {"rus", "ru"}},
        {"sc", {"srd", "sc"}},
        {"sl", {"slv", "sl"}},
        {"sr-Latn", {"hbs_SR", "hbs"}},
        {"sv", {"swe", "sv"}},
        {"szl", {"szl"}},
        {"uk", {"ukr", "uk"}},
        {"ur", {"urd", "ur"}},
    };
    return entries;
}

const Entry* entryFor(const QString& tag) {
    for (const Entry& entry : table())
        if (tag == QLatin1String(entry.tag)) return &entry;
    return nullptr;
}

QString likelyScript(const QString& language) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale(language.toLatin1().constData());
    locale.addLikelySubtags(status);
    return U_SUCCESS(status) ? QString::fromLatin1(locale.getScript()) : QString();
}

// codesForTag without its memory.
QStringList codesForTagAfresh(const QString& tag) {
    const auto canonical = locale::canonicalIdentifier(tag);
    if (!canonical) return {};
    const QString language = locale::languageCode(*canonical).value_or(QString());
    const auto script = locale::scriptCode(*canonical);

    // A region never changes which variety a pair writes unless the table has a row for it, so
    // "ca-ES-valencia" finds the Valencian row and "pt-PT" the Portuguese one.
    QStringList subtags = canonical->split('-');
    subtags.removeIf([](const QString& subtag) {
        return (subtag.size() == 2 && subtag[0].isUpper()) || (subtag.size() == 3 && subtag[0].isDigit());
    });
    QStringList candidates{*canonical, subtags.join('-')};
    if (script) candidates << language + '-' + *script;
    if (!script || *script == likelyScript(language)) candidates << language;

    QStringList codes;
    for (const QString& candidate : candidates) {
        if (const Entry* entry = entryFor(candidate))
            for (const QString& code : entry->codes)
                if (!codes.contains(code)) codes << code;
    }
    return codes;
}

} // namespace

std::optional<ModeLanguages> splitModeName(const QString& mode) {
    static const QRegularExpression pattern(
        QStringLiteral("^([a-z]{2,3}(?:_[A-Za-z0-9]{1,16})?)-([a-z]{2,3}(?:_[A-Za-z0-9]{1,16})?)$"));
    const auto match = pattern.match(mode);
    if (!match.hasMatch()) return std::nullopt;
    return ModeLanguages{match.captured(1), match.captured(2)};
}

QStringList codesForTag(const QString& tag) {
    // Every request asks for its pair's codes; ICU's canonicalisation is the costly part, and the
    // answer for a tag never changes.
    static QHash<QString, QStringList> known;
    if (const auto found = known.constFind(tag); found != known.constEnd()) return *found;
    if (known.size() > 1000) known.clear(); // only stored data holds many distinct tags
    const QStringList codes = codesForTagAfresh(tag);
    known.insert(tag, codes);
    return codes;
}

QStringList tagsForCode(const QString& code) {
    QStringList tags;
    for (const Entry& entry : table())
        if (entry.codes.contains(code)) tags << QString::fromLatin1(entry.tag);
    return tags;
}

} // namespace tolvane::apertium
