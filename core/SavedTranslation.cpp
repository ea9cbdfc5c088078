#include "core/SavedTranslation.h"

#include "core/UnicodeText.h"
#include "platform/RapidJson.h"

#include <QHash>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <rapidjson/error/en.h>

#include <array>

namespace tolvane {

namespace {

constexpr int kPreviewLength = 180;

// JSON text for `text`, quoted. QJsonObject sorts its keys, so records are written by hand, and
// building a QJsonDocument per field made saving a large library slow.
void appendJsonString(QByteArray& out, QStringView text) {
    static constexpr char kHex[] = "0123456789abcdef";
    const qsizetype start = out.size();
    out.resize(start + 2 + 6 * text.size()); // the longest form of every code unit: \uXXXX
    char* cursor = out.data() + start;
    auto escape = [&](char16_t unit) {
        *cursor++ = '\\';
        *cursor++ = 'u';
        for (int shift = 12; shift >= 0; shift -= 4)
            *cursor++ = kHex[(unit >> shift) & 0xF];
    };
    *cursor++ = '"';
    const char16_t* units = text.utf16();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = units[i];
        if (unit < 0x80) {
            if (unit >= 0x20 && unit != u'"' && unit != u'\\') {
                *cursor++ = static_cast<char>(unit);
            } else if (unit == u'"' || unit == u'\\') {
                *cursor++ = '\\';
                *cursor++ = static_cast<char>(unit);
            } else if (unit == u'\n') {
                *cursor++ = '\\';
                *cursor++ = 'n';
            } else if (unit == u'\t') {
                *cursor++ = '\\';
                *cursor++ = 't';
            } else {
                escape(unit);
            }
        } else if (unit < 0x800) {
            *cursor++ = static_cast<char>(0xC0 | (unit >> 6));
            *cursor++ = static_cast<char>(0x80 | (unit & 0x3F));
        } else if (QChar::isHighSurrogate(unit) && i + 1 < text.size() &&
                   QChar::isLowSurrogate(units[i + 1])) {
            const char32_t point = QChar::surrogateToUcs4(unit, units[++i]);
            *cursor++ = static_cast<char>(0xF0 | (point >> 18));
            *cursor++ = static_cast<char>(0x80 | ((point >> 12) & 0x3F));
            *cursor++ = static_cast<char>(0x80 | ((point >> 6) & 0x3F));
            *cursor++ = static_cast<char>(0x80 | (point & 0x3F));
        } else if (QChar::isSurrogate(unit) || unit == QChar::ByteOrderMark) {
            // A lone surrogate has no UTF-8 form, and Qt's JSON reader drops a byte order mark that
            // opens a string; escaped, both read back as they were.
            escape(unit);
        } else {
            *cursor++ = static_cast<char>(0xE0 | (unit >> 12));
            *cursor++ = static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
            *cursor++ = static_cast<char>(0x80 | (unit & 0x3F));
        }
    }
    *cursor++ = '"';
    out.resize(cursor - out.constData());
}

// Only the plain 8-4-4-4-12 form: QUuid would also take braces and ids of other lengths.
std::optional<QUuid> parseUuid(QStringView text) {
    if (text.size() != 36) return std::nullopt;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        const bool isDash = i == 8 || i == 13 || i == 18 || i == 23;
        const bool isHex = (unit >= u'0' && unit <= u'9') || (unit >= u'a' && unit <= u'f') ||
                           (unit >= u'A' && unit <= u'F');
        if (isDash ? unit != u'-' : !isHex) return std::nullopt;
    }
    return QUuid::fromString(text);
}

// A list holds few distinct pairs and many records; reading each pair id once keeps a large
// library quick to load.
using DirectionCache = QHash<QString, Decoded<TranslationDirection>>;

// The record's fields in the order of `kFieldKeys`.
using RecordFields = std::array<QString, 4>;
constexpr std::array<QLatin1StringView, 4> kFieldKeys{QLatin1StringView("id"), QLatin1StringView("direction"),
                                                      QLatin1StringView("source"),
                                                      QLatin1StringView("result")};

const DecodingError notARecord{QStringLiteral("Expected a saved translation object")};
const DecodingError notAList{QStringLiteral("Expected an array of saved translations")};

DecodingError missingKey(QLatin1StringView key) {
    return {QStringLiteral("Missing key \"%1\"").arg(key)};
}

DecodingError notAString(QLatin1StringView key) {
    return {QStringLiteral("Key \"%1\" is not a string").arg(key)};
}

Decoded<RecordFields> fieldsOf(const QJsonValue& value) {
    if (!value.isObject()) return notARecord;
    const QJsonObject object = value.toObject();
    RecordFields fields;
    for (size_t i = 0; i < kFieldKeys.size(); ++i) {
        const QJsonValue field = object.value(kFieldKeys[i]);
        if (field.isUndefined()) return missingKey(kFieldKeys[i]);
        if (!field.isString()) return notAString(kFieldKeys[i]);
        fields[i] = field.toString();
    }
    return fields;
}

// Unlike QString::fromUtf8, keeps a byte order mark that opens the text: it is part of what was saved.
QString textOf(QByteArrayView utf8) {
    static constexpr QByteArrayView byteOrderMark("\xEF\xBB\xBF");
    if (utf8.startsWith(byteOrderMark))
        return QChar(QChar::ByteOrderMark) + textOf(utf8.sliced(byteOrderMark.size()));
    return QString::fromUtf8(utf8);
}

Decoded<RecordFields> fieldsOf(const rapidjson::Value& value) {
    if (!value.IsObject()) return notARecord;
    RecordFields fields;
    for (size_t i = 0; i < kFieldKeys.size(); ++i) {
        const auto field = value.FindMember(rapidjson::StringRef(
            kFieldKeys[i].data(), static_cast<rapidjson::SizeType>(kFieldKeys[i].size())));
        if (field == value.MemberEnd()) return missingKey(kFieldKeys[i]);
        if (!field->value.IsString()) return notAString(kFieldKeys[i]);
        fields[i] = textOf(
            QByteArrayView(field->value.GetString(), static_cast<qsizetype>(field->value.GetStringLength())));
    }
    return fields;
}

Decoded<SavedTranslation> decodeRecord(const Decoded<RecordFields>& decoded, DirectionCache* directions) {
    if (!decoded) return decoded.error();
    RecordFields fields = *decoded;
    const QString& pairID = fields[1];
    const auto id = parseUuid(fields[0]);
    if (!id) return DecodingError{QStringLiteral("Invalid identifier")};
    auto direction = [&] {
        if (!directions) return TranslationDirection::decode(pairID);
        auto known = directions->constFind(pairID);
        if (known == directions->cend())
            known = directions->insert(pairID, TranslationDirection::decode(pairID));
        return *known;
    }();
    if (!direction) return direction.error();
    return SavedTranslation{*id, *direction, std::move(fields[2]), std::move(fields[3])};
}

// The elements of a JSON array, of either reader.
template <typename Elements>
Decoded<QList<SavedTranslation>> decodeRecords(const Elements& elements, qsizetype count) {
    QList<SavedTranslation> records;
    records.reserve(count);
    DirectionCache directions;
    for (const auto& element : elements) {
        auto record = decodeRecord(fieldsOf(element), &directions);
        if (!record) return record.error();
        records.append(*record);
    }
    return records;
}

// RapidJSON refuses a lone surrogate written as an escape, which is how a text holding one is
// stored; Qt's reader takes it back as it was written. This finds every such escape, and a few
// look-alikes ("\\ud800") too, which only cost the slower reader.
bool mayHoldEscapedSurrogate(const QByteArray& data) {
    for (qsizetype at = data.indexOf("\\u"); at >= 0; at = data.indexOf("\\u", at + 1)) {
        const QByteArray digits = data.mid(at + 2, 2).toLower();
        if (digits.size() == 2 && digits[0] == 'd' && digits[1] >= '8') return true;
    }
    return false;
}

Decoded<QList<SavedTranslation>> decodeWithQt(const QByteArray& data) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError) return DecodingError{error.errorString()};
    if (!document.isArray()) return notAList;
    const QJsonArray array = document.array();
    return decodeRecords(array, array.size());
}

QString upperCode(const TranslationLanguage& language) {
    return language.languageCode().value_or(language.rawValue).toUpper();
}

} // namespace

SavedTranslation SavedTranslation::make(TranslationDirection direction, QString source, QString result) {
    return SavedTranslation{QUuid::createUuid(), std::move(direction), std::move(source), std::move(result)};
}

bool SavedTranslation::hasSameContent(const SavedTranslation& other) const {
    return direction == other.direction && isCanonicallyEqual(source, other.source) &&
           isCanonicallyEqual(result, other.result);
}

QString SavedTranslation::rowTitle() const {
    // The cut comes before the collapse of white space, as the sidebar expects at most 180.
    QString preview = leadingCharacters(result, kPreviewLength).simplified();
    if (preview.isEmpty()) preview = leadingCharacters(source, kPreviewLength);
    return upperCode(direction.source) + QStringLiteral(" → ") + upperCode(direction.target) +
           QStringLiteral(" · ") + preview;
}

QByteArray SavedTranslation::toJson() const {
    QByteArray json;
    appendJson(json, direction.id());
    return json;
}

void SavedTranslation::appendJson(QByteArray& out, const QString& pairID) const {
    out += "{\"id\":\"";
    out += id.toByteArray(QUuid::WithoutBraces).toUpper();
    out += "\",\"direction\":";
    appendJsonString(out, pairID);
    out += ",\"source\":";
    appendJsonString(out, source);
    out += ",\"result\":";
    appendJsonString(out, result);
    out += '}';
}

Decoded<SavedTranslation> SavedTranslation::fromJson(const QJsonValue& value) {
    return decodeRecord(fieldsOf(value), nullptr);
}

QByteArray SavedTranslation::encodeList(const QList<SavedTranslation>& records) {
    QByteArray data;
    qsizetype estimate = 2;
    for (const SavedTranslation& record : records)
        estimate += 100 + 2 * (record.source.size() + record.result.size());
    data.reserve(estimate);
    data += '[';
    // Neighbouring records mostly share their pair, whose id need not be built again.
    const TranslationDirection* lastDirection = nullptr;
    QString pairID;
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (i > 0) data += ',';
        if (!lastDirection || !(records[i].direction == *lastDirection)) {
            lastDirection = &records[i].direction;
            pairID = lastDirection->id();
        }
        records[i].appendJson(data, pairID);
    }
    data += ']';
    return data;
}

// RapidJSON rather than Qt's reader, which took most of a launch with ten thousand saved
// translations of a few sentences each.
Decoded<QList<SavedTranslation>> SavedTranslation::decodeList(const QByteArray& data) {
    if (mayHoldEscapedSurrogate(data)) return decodeWithQt(data);
    if (firstStrayControlCharacter(data)) return DecodingError{QStringLiteral("Unescaped control character")};
    // Checked whole rather than by the reader, which checks one character at a time.
    if (!QByteArrayView(data).isValidUtf8()) return DecodingError{QStringLiteral("Invalid UTF-8")};
    // As a zero-terminated string (there is no zero byte inside, see above): only then does the
    // reader copy strings by vector instructions.
    rapidjson::Document document;
    document.Parse<rapidjson::kParseIterativeFlag>(data.constData());
    if (document.HasParseError())
        return DecodingError{QString::fromUtf8(rapidjson::GetParseError_En(document.GetParseError()))};
    if (!document.IsArray()) return notAList;
    return decodeRecords(document.GetArray(), document.Size());
}

} // namespace tolvane
