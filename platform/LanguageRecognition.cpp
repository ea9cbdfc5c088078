#include "platform/LanguageRecognition.h"

#include "platform/Locale.h"

#include <cld2/public/compact_lang_det.h>
#include <cld2/public/encodings.h>

#include <algorithm>

namespace tolvane {

namespace {

// CLD2 speaks its own dialect of codes: "zh" is simplified Chinese, and it keeps withdrawn codes
// such as "iw" that the locale service turns into today's.
QString languageTag(CLD2::Language language) {
    const QString code = QString::fromLatin1(CLD2::LanguageCode(language));
    if (code == QLatin1String("zh")) return QStringLiteral("zh-Hans");
    return locale::canonicalIdentifier(code).value_or(QString());
}

} // namespace

QList<LanguageHypothesis> recognizeLanguages(const QString& text, int maximum) {
    QList<LanguageHypothesis> hypotheses;
    if (maximum <= 0) return hypotheses;
    // Lone surrogates become U+FFFD here, so CLD2 always sees valid UTF-8.
    const QByteArray utf8 = text.toUtf8();
    CLD2::Language languages[3];
    int percents[3];
    double scores[3];
    int textBytes = 0;
    bool reliable = false;
    int validPrefix = 0;
    const CLD2::CLDHints noHints{nullptr, nullptr, CLD2::UNKNOWN_ENCODING, CLD2::UNKNOWN_LANGUAGE};
    CLD2::ExtDetectLanguageSummaryCheckUTF8(utf8.constData(), int(utf8.size()), true, &noHints, 0, languages,
                                            percents, scores, nullptr, &textBytes, &reliable, &validPrefix);
    for (int i = 0; i < 3; ++i) {
        if (languages[i] == CLD2::UNKNOWN_LANGUAGE || percents[i] <= 0) continue;
        const QString tag = languageTag(languages[i]);
        if (tag.isEmpty()) continue;
        hypotheses.append({tag, percents[i] / 100.0});
    }
    std::stable_sort(hypotheses.begin(), hypotheses.end(),
                     [](const auto& a, const auto& b) { return a.confidence > b.confidence; });
    if (hypotheses.size() > maximum) hypotheses.resize(maximum);
    return hypotheses;
}

} // namespace tolvane
