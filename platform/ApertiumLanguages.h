#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Which Apertium language codes stand for which BCP 47 language tags. Apertium's pairs name
// their languages in several ways (eng and en, spa and es, cat_valencia, spa-eng_US), so one
// table decides every mapping; nothing is guessed from the look of a code.
namespace tolvane::apertium {

// A mode name split into its two language codes, e.g. "eng-cat_valencia" → eng, cat_valencia.
struct ModeLanguages {
    QString source;
    QString target;
};
std::optional<ModeLanguages> splitModeName(const QString& mode);

// The codes that may stand for `tag` in a mode name, the closest first: the tag's own entry, then
// the entry without its region, then the bare language when the tag's script is the language's
// usual one ("en-AU" → eng, en; "sr-Cyrl" → none). Empty for a tag the table lacks or a malformed
// one.
QStringList codesForTag(const QString& tag);

// The tags that `code` stands for ("eng" → en, "hbs" → hr, bs, sr-Latn); empty for codes the
// table lacks.
QStringList tagsForCode(const QString& code);

} // namespace tolvane::apertium
