#pragma once

#include "core/Decoded.h"
#include "core/TranslationLanguage.h"

#include <QJsonValue>
#include <QString>

#include <array>
#include <optional>

namespace tolvane {

// A language pair. Its stored form is the pair id: one of six built-in names kept from the first
// stored format, or "v2|<source>|<target>".
struct TranslationDirection {
    TranslationLanguage source;
    TranslationLanguage target;

    struct LegacyPair;

    static const TranslationDirection& japaneseToEnglish();
    static const TranslationDirection& englishToJapanese();
    static const TranslationDirection& englishToIndonesian();
    static const TranslationDirection& indonesianToEnglish();
    static const TranslationDirection& indonesianToJapanese();
    static const TranslationDirection& japaneseToIndonesian();
    // The built-in names, in the order they are searched.
    static const std::array<LegacyPair, 6>& legacyPairs();

    static QString pairID(const QString& source, const QString& target);
    QString id() const { return pairID(source.rawValue, target.rawValue); }

    // Nothing for any id that is not a built-in name or a v2 id of two well-formed identifiers that
    // differ as written. Stored ids are outside input: nothing else ever becomes a direction.
    static std::optional<TranslationDirection> fromID(const QString& id);

    // The coded form inside stored JSON: the pair id as one string. Decoding also refuses a pair of
    // one language, which could not be encoded back into a readable id.
    QJsonValue encode() const { return id(); }
    static Decoded<TranslationDirection> decode(const QJsonValue& value);

    // "English → Japanese"
    QString title() const;
    // "English to Japanese"
    QString spokenName() const;

    bool operator==(const TranslationDirection&) const = default;
};

struct TranslationDirection::LegacyPair {
    QString name;
    TranslationDirection direction;
};

inline size_t qHash(const TranslationDirection& direction, size_t seed = 0) {
    return qHashMulti(seed, direction.source, direction.target);
}

} // namespace tolvane
