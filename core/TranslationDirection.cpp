/*
 * Converts language pairs to and from the id strings kept in storage, and to readable names.
 * Writing goes through `pairID`, which tries the built-in names before composing a v2 id. Reading
 * goes through `decode`, which calls `fromID` and then refuses a pair whose languages turn out
 * equal. Both ways share one table and one version tag, so changing either affects ids already
 * stored.
 */
#include "core/TranslationDirection.h"

#include "platform/Locale.h"

namespace tolvane {

namespace {

// `pairID` writes this tag and `fromID` demands it, so a new value would make v2 ids stored
// earlier unreadable.
const QString kVersionTag = QStringLiteral("v2");

} // namespace

// Built on the first call and kept, so the returned reference stays valid for later callers; the
// other five pairs work the same way.
const TranslationDirection& TranslationDirection::japaneseToEnglish() {
    static const TranslationDirection direction{TranslationLanguage::japanese(),
                                                TranslationLanguage::english()};
    return direction;
}

const TranslationDirection& TranslationDirection::englishToJapanese() {
    static const TranslationDirection direction{TranslationLanguage::english(),
                                                TranslationLanguage::japanese()};
    return direction;
}

const TranslationDirection& TranslationDirection::englishToIndonesian() {
    static const TranslationDirection direction{TranslationLanguage::english(),
                                                TranslationLanguage::indonesian()};
    return direction;
}

const TranslationDirection& TranslationDirection::indonesianToEnglish() {
    static const TranslationDirection direction{TranslationLanguage::indonesian(),
                                                TranslationLanguage::english()};
    return direction;
}

const TranslationDirection& TranslationDirection::indonesianToJapanese() {
    static const TranslationDirection direction{TranslationLanguage::indonesian(),
                                                TranslationLanguage::japanese()};
    return direction;
}

const TranslationDirection& TranslationDirection::japaneseToIndonesian() {
    static const TranslationDirection direction{TranslationLanguage::japanese(),
                                                TranslationLanguage::indonesian()};
    return direction;
}

// The names are stored data: renaming one makes records that hold it unreadable. No name or pair
// occurs twice, so the order does not affect what a search finds.
const std::array<TranslationDirection::LegacyPair, 6>& TranslationDirection::legacyPairs() {
    static const std::array<LegacyPair, 6> pairs{{
        {QStringLiteral("japaneseToEnglish"), japaneseToEnglish()},
        {QStringLiteral("englishToJapanese"), englishToJapanese()},
        {QStringLiteral("englishToIndonesian"), englishToIndonesian()},
        {QStringLiteral("indonesianToEnglish"), indonesianToEnglish()},
        {QStringLiteral("indonesianToJapanese"), indonesianToJapanese()},
        {QStringLiteral("japaneseToIndonesian"), japaneseToIndonesian()},
    }};
    return pairs;
}

// "en" and "ja" give "englishToJapanese", while "en" and "ko" give "v2|en|ko". The comparison is
// exact, so both identifiers should already be canonical: "EN" would miss the table and give
// "v2|EN|ja".
QString TranslationDirection::pairID(const QString& source, const QString& target) {
    for (const LegacyPair& pair : legacyPairs()) {
        if (pair.direction.source.rawValue == source && pair.direction.target.rawValue == target)
            return pair.name;
    }
    return kVersionTag + u'|' + source + u'|' + target;
}

std::optional<TranslationDirection> TranslationDirection::fromID(const QString& id) {
    for (const LegacyPair& pair : legacyPairs()) {
        if (pair.name == id) return pair.direction;
    }
    // Empty parts are kept so that a stray separator counts: "v2||en|ja" makes four pieces and is
    // refused, where skipping empty parts would let it through as three.
    const QStringList pieces = id.split(u'|', Qt::KeepEmptyParts);
    if (pieces.size() != 3 || pieces[0] != kVersionTag || pieces[1].isEmpty() || pieces[2].isEmpty() ||
        pieces[1] == pieces[2]) {
        return std::nullopt;
    }
    // The canonical form also rejects anything that is not a language tag ("../x", "eng;rm"), so a
    // hostile stored id never reaches the engine's file and program names.
    const auto source = locale::canonicalIdentifier(pieces[1]);
    const auto target = locale::canonicalIdentifier(pieces[2]);
    if (!source || !target) return std::nullopt;
    // The id of the result can differ from the one read: "v2|en|ja" is accepted here, but `id()`
    // then gives "englishToJapanese".
    return TranslationDirection{TranslationLanguage{*source}, TranslationLanguage{*target}};
}

Decoded<TranslationDirection> TranslationDirection::decode(const QJsonValue& value) {
    if (!value.isString()) return DecodingError{QStringLiteral("Expected a translation pair id string")};
    const auto direction = fromID(value.toString());
    // "v2|en|EN" parses to English to English, whose id "v2|en|en" does not: a record holding it
    // would be written back in a form that makes the whole stored list unreadable.
    if (!direction || direction->source == direction->target)
        return DecodingError{QStringLiteral("Invalid translation pair")};
    return *direction;
}

QString TranslationDirection::title() const {
    return source.englishName() + QStringLiteral(" → ") + target.englishName();
}

QString TranslationDirection::spokenName() const {
    return source.englishName() + QStringLiteral(" to ") + target.englishName();
}

} // namespace tolvane
